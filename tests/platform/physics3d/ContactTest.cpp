/*
 * Drops a ball onto a floor or through a trigger box and checks which contact callbacks each side
 * hears, in what order and with what data. Each test builds its scene with PhysicsFixture,
 * attaches a ContactLog to the objects of interest, advances the world in fixed steps and then
 * reads the journal. Listeners must be attached before the step that makes the contact if the test
 * wants its Enter report. Later tests change layers, colliders or listeners in the middle of a
 * contact to pin down which report follows.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics3d/PhysicsFixture.h"

namespace breakroom::platform::physics3d {
namespace {

using testing::ContactLog;
using testing::PhysicsFixture;

// Runs until the log has a report of `what`, at most `limit` steps; returns the steps taken.
int StepUntil(PhysicsFixture& f, const ContactLog& log, const std::string& what, int limit) {
    // Counting from 1 makes a success at least 1, so callers can tell it from -1 with
    // ASSERT_GT(..., 0).
    for (int i = 1; i <= limit; ++i) {
        f.Steps(1);
        // The log is read only after a step, so a report that was there before the call still
        // costs one step.
        if (log.Count(what) > 0)
            return i;
    }
    return -1;
}

// One contact between two colliders must give the same sequence of names to both objects, with a
// single report per step.
TEST(Contacts, BeginStayEndInOrderOnBothSides) {
    PhysicsFixture f;
    auto& floor = f.Floor();
    auto& floorLog = floor.gameObject().AddComponent<ContactLog>();
    Rigidbody& ball = f.Ball({0, 2, 0});
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>();

    // Stops on the very step that reported Enter, so the five steps that follow give one Stay
    // each.
    ASSERT_GT(StepUntil(f, ballLog, "CollisionEnter", 100), 0);
    f.Steps(5);
    // Lift the ball clear of the floor: the contact ends.
    ball.transform().SetPosition({0, 5, 0});
    // Clears the speed left from the fall and the contact, so the ball starts from rest at y = 5
    // and cannot be back at the floor in the next step.
    ball.SetVelocity({});
    f.Steps(1);

    // One Enter, five Stay from the five steps and one Exit from the step after the lift: seven
    // reports.
    std::vector<std::string> expected{"CollisionEnter", "CollisionStay", "CollisionStay",
                                      "CollisionStay",  "CollisionStay", "CollisionStay",
                                      "CollisionExit"};
    EXPECT_EQ(ballLog.Names(), expected);
    EXPECT_EQ(floorLog.Names(), expected);
}

// The floor hangs under "Court" so that the collider's own object and the root of its hierarchy
// differ, and the payload can be checked for both.
TEST(Contacts, PayloadNamesTheOtherSideItsRootAndPoints) {
    PhysicsFixture f;
    SceneObject& court = f.world.CreateObject("Court");
    auto& floor = f.Floor(0, {20, 1, 20}, &court);
    auto& floorLog = floor.gameObject().AddComponent<ContactLog>();
    Rigidbody& ball = f.Ball({1, 2, -1});
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
    ASSERT_GT(StepUntil(f, ballLog, "CollisionEnter", 100), 0);

    // Reports are kept in order of arrival, so the first one is the Enter that StepUntil waited
    // for.
    const testing::Report& seenByBall = ballLog.reports.front();
    EXPECT_EQ(seenByBall.collision.collider, &floor);
    // The floor has a collider but no Rigidbody, so the ball's report carries a null body; the
    // floor's report, further down, names the ball's.
    EXPECT_EQ(seenByBall.collision.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.collision.gameObject, &floor.gameObject());
    EXPECT_EQ(&seenByBall.collision.root(), &court);
    ASSERT_FALSE(seenByBall.points.empty());
    // Points come from the journal's own copy, because ContactLog empties collision.contacts
    // before it stores the report.
    for (const ContactPoint& p : seenByBall.points) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3) << "normal points from the floor to the ball";
        // The ball falls straight down from x = 1, z = -1 onto a floor whose top is y = 0, so the
        // touch point lies at about (1, 0, -1).
        EXPECT_NEAR(p.point.x, 1, 0.05);
        EXPECT_NEAR(p.point.y, 0, 0.05);
        EXPECT_NEAR(p.point.z, -1, 0.05);
        EXPECT_EQ(p.thisCollider, ball.GetComponent<SphereCollider>());
        EXPECT_EQ(p.otherCollider, &floor);
    }

    ASSERT_EQ(floorLog.Count("CollisionEnter"), 1);
    const testing::Report& seenByFloor = floorLog.reports.front();
    EXPECT_EQ(seenByFloor.collision.rigidbody, &ball);
    EXPECT_EQ(seenByFloor.collision.gameObject, &ball.gameObject());
    ASSERT_FALSE(seenByFloor.points.empty());
    // The same contact seen from the floor has its normal turned round: +1 for the ball becomes -1
    // here.
    EXPECT_NEAR(seenByFloor.points[0].normal.y, -1, 1e-3);
    // The impulse is the one each side received: the floor pushed the ball up.
    EXPECT_GT(seenByBall.collision.impulse.y, 0);
    EXPECT_LT(seenByFloor.collision.impulse.y, 0);
}

// Separates two velocities of a report: the body's velocity after the step has resolved the
// bounce, and the approach velocity from before it.
TEST(Contacts, VelocityAtTheReport) {
    PhysicsFixture f;
    auto& floor = f.Floor();
    floor.SetMaterial(0.6f, 1);
    Rigidbody& ball = f.Ball({0, 3, 0});
    ball.GetComponent<SphereCollider>()->SetMaterial(0.6f, 1);
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
    ASSERT_GT(StepUntil(f, ballLog, "CollisionEnter", 100), 0);

    const testing::Report& r = ballLog.reports.front();
    // The body's velocity as the report is made is the one the listener reads from the body.
    EXPECT_EQ(r.collision.bodyVelocity, r.velocityNow);
    // A bouncy ball is already on its way up when it hears of the contact ...
    EXPECT_GT(r.velocityNow.y, 1);
    // ... and the relative velocity is the approach before the step: the floor rising at it.
    EXPECT_GT(r.collision.relativeVelocity.y, 5);
    // The centre starts at 3 and touches at 0.5, a fall of 2.5, so the speed is sqrt(2 * 9.81 *
    // 2.5), about 7.0. Gravity adds about 0.2 per step of 0.02 s, so the tolerance of 0.6 spans
    // about three steps.
    EXPECT_NEAR(r.collision.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.5f), 0.6);
}

TEST(Contacts, ReachBodyObjectOfChildCollidersAndDisabledListeners) {
    PhysicsFixture f;
    f.Floor();
    SceneObject& body = f.world.CreateObject("Body");
    body.transform().SetPosition({0, 2, 0});
    SceneObject& part = f.world.CreateObject("Part", &body);
    part.transform().SetLocalPosition({0.5f, 0, 0});
    part.AddComponent<SphereCollider>().SetRadius(0.3f);
    // The box's underside starts at 1.75 and the child sphere's at 1.7, so both are low enough to
    // reach the floor well within the 100 steps, which are 2 s.
    body.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    Rigidbody& rb = body.AddComponent<Rigidbody>();
    auto& bodyLog = body.AddComponent<ContactLog>();
    auto& partLog = part.AddComponent<ContactLog>();
    partLog.SetEnabled(false);
    f.Steps(100);

    // The body must have taken in the child's sphere as well as its own box; otherwise the
    // comparison of the two logs below would mean nothing.
    ASSERT_EQ(rb.solidColliders().size(), 2u);
    ASSERT_GE(partLog.Count("CollisionEnter"), 1) << "disabled listeners still hear contacts";
    // The body's object hears about both colliders, the part's only about its own.
    EXPECT_GT(bodyLog.reports.size(), partLog.reports.size());
    for (const auto& r : partLog.reports) {
        for (const ContactPoint& p : r.points)
            EXPECT_EQ(p.thisCollider, part.GetComponent<SphereCollider>());
    }
}

// A trigger reports to both sides but gives no push, so the ball must pass right through it.
TEST(Contacts, TriggersReportOverlapsAndDoNotCollide) {
    PhysicsFixture f;
    SceneObject& zone = f.world.CreateObject("Zone");
    zone.transform().SetPosition({0, 0, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = {4, 1, 4};
    box.isTrigger = true;
    auto& zoneLog = zone.AddComponent<ContactLog>();
    Rigidbody& ball = f.Ball({0, 2, 0}, 0.25f);
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
    // 80 steps are 1.6 s, a free fall of over 12 m from y = 2, so the ball has entered and left
    // the zone, which spans y = -0.5 to 0.5.
    f.Steps(80);

    EXPECT_LT(ball.position().y, -2) << "the ball fell through the trigger";
    for (const ContactLog* log : {&zoneLog, &ballLog}) {
        auto names = log->Names();
        // Enter, at least one Stay and Exit make three; the assert also keeps front() and back()
        // off an empty list.
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(names.front(), "TriggerEnter");
        EXPECT_EQ(names.back(), "TriggerExit");
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        EXPECT_EQ(log->Count("CollisionEnter"), 0);
    }
    EXPECT_EQ(zoneLog.reports.front().other, "Ball");
    EXPECT_EQ(ballLog.reports.front().other, "Zone");
}

TEST(Contacts, IgnoredLayersNeitherCollideNorReport) {
    PhysicsFixture f;
    auto& floor = f.Floor();
    floor.gameObject().SetLayer(layers::kGround);
    Rigidbody& ball = f.Ball({0, 1, 0});
    ball.gameObject().SetLayer(layers::kBall);
    auto& log = ball.gameObject().AddComponent<ContactLog>();
    f.physics.IgnoreLayerCollision(layers::kGround, layers::kBall);
    // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
    EXPECT_TRUE(f.physics.GetIgnoreLayerCollision(layers::kBall, layers::kGround));
    // 50 steps are 1 s, a fall of about 4.9 m from y = 1. The floor's underside is at -1, so a
    // ball below -2 has gone through it.
    f.Steps(50);
    EXPECT_LT(ball.position().y, -2);
    EXPECT_TRUE(log.reports.empty());
}

TEST(Contacts, LayerChangedWhileTouchingEndsTheContact) {
    PhysicsFixture f;
    auto& floor = f.Floor();
    Rigidbody& ball = f.Ball({0, 0.6f, 0});
    auto& log = ball.gameObject().AddComponent<ContactLog>();
    // The gap is 0.6 - 0.5 = 0.1, which the ball falls in about seven steps, so after ten it is
    // touching.
    f.Steps(10);
    ASSERT_EQ(log.Count("CollisionEnter"), 1);
    // This changes nothing for the pair yet; the contact ends only once the floor moves to kWall
    // on the next line.
    f.physics.IgnoreLayerCollision(layers::kDefault, layers::kWall);
    floor.gameObject().SetLayer(layers::kWall);
    f.Steps(1);
    EXPECT_EQ(log.reports.back().what, "CollisionExit");
}

// Disabling a collider drops its contacts silently, unlike a layer change, which ends them with an
// Exit.
TEST(Contacts, DisabledColliderLeavesWithoutExit) {
    PhysicsFixture f;
    auto& floor = f.Floor();
    Rigidbody& ball = f.Ball({0, 0.6f, 0});
    auto& log = ball.gameObject().AddComponent<ContactLog>();
    f.Steps(10);
    ASSERT_EQ(log.Count("CollisionEnter"), 1);
    floor.SetEnabled(false);
    // 20 steps are 0.4 s, a fall of about 0.8 m, which takes the centre from 0.5 to below 0.
    f.Steps(20);
    EXPECT_EQ(log.Count("CollisionExit"), 0);
    EXPECT_LT(ball.position().y, 0) << "the floor is gone";
}

TEST(Contacts, ListenerThatDeactivatesItsObjectStopsFurtherReports) {
    struct Deactivator : engine::Component, IContactListener3D {
        int calls = 0;
        void OnCollisionEnter(const Collision&) override {
            ++calls;
            // Deactivates the object from inside the callback, while reports for the same contact
            // are still being handed out.
            gameObject().SetActive(false);
        }
    };
    PhysicsFixture f;
    f.Floor();
    Rigidbody& ball = f.Ball({0, 0.6f, 0});
    // Added before the log, so it hears the Enter first; the log then stays empty because the
    // object is already inactive when its turn would come.
    auto& d = ball.gameObject().AddComponent<Deactivator>();
    auto& log = ball.gameObject().AddComponent<ContactLog>();
    f.Steps(10);
    EXPECT_EQ(d.calls, 1);
    EXPECT_TRUE(log.reports.empty());
    // Deactivation also takes the body out of the simulation, not just its listeners out of the
    // reports.
    EXPECT_FALSE(ball.registered());
}

}  // namespace
}  // namespace breakroom::platform::physics3d

namespace breakroom::platform::physics3d {
namespace {

TEST(Contacts, ListenersAddedOrDestroyedWhileTouchingAreHeardFromThen) {
    testing::PhysicsFixture f;
    f.Floor();
    Rigidbody& ball = f.Ball({0, 0.6f, 0});
    auto& first = ball.gameObject().AddComponent<testing::ContactLog>();
    f.Steps(10);
    ASSERT_EQ(first.Count("CollisionEnter"), 1);
    auto& second = ball.gameObject().AddComponent<testing::ContactLog>();
    f.Steps(1);
    // A listener that joins during a contact gets Stay at the next step; the Enter is not repeated
    // for it.
    EXPECT_EQ(second.Names(), std::vector<std::string>{"CollisionStay"});
    f.world.Destroy(first);
    f.Steps(2);  // destroyed at the end of the first of these frames
    // One Stay from the earlier step plus two from these; removing the other listener must not
    // cost this one a report. The reference to the first log is dead by now and must not be read.
    EXPECT_EQ(second.Count("CollisionStay"), 3);
}

}  // namespace
}  // namespace breakroom::platform::physics3d

/*
 * Exercises the 2D physics world: falling and resting contacts, triggers, layers, linecasts, body
 * settings, joints, compound shapes and repeatable results. Fixture builds boxes and balls and
 * steps the physics directly by 0.02 s, while one test goes through World frames to check the
 * fixed update and the writing back of transforms. A Log2D on an object records the contact
 * reports it hears, in order, and the tests compare those records and the body positions with
 * values derived from the sizes in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/ContactListener2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RelativeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace breakroom::platform::physics2d {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Records every report it hears, by name, with the points of collisions.
class Log2D : public engine::Component, public IContactListener2D {
public:
    // Runs in step with others: the same index in both belongs to the same report, and Add keeps
    // them the same length.
    std::vector<std::string> names;
    // Not owned. The tests compare these addresses and do not read through them, so an old entry
    // does no harm.
    std::vector<Collider2D*> others;
    std::vector<ContactPoint2D> firstPoints;
    Vec2 firstRelativeVelocity;

    void OnCollisionEnter2D(const Collision2D& c) override {
        // Just the first enter that carries points is kept, so later landings do not overwrite the
        // values the test looks at.
        if (firstPoints.empty()) {
            firstPoints.assign(c.contacts.begin(), c.contacts.end());
            firstRelativeVelocity = c.relativeVelocity;
        }
        Add("CollisionEnter", c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.collider); }
    void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter", &o); }
    void OnTriggerStay2D(Collider2D& o) override { Add("TriggerStay", &o); }
    void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit", &o); }
    int Count(const std::string& n) const {
        int k = 0;
        for (const auto& s : names)
            k += s == n ? 1 : 0;
        return k;
    }

private:
    void Add(std::string n, Collider2D* o) {
        names.push_back(std::move(n));
        others.push_back(o);
    }
};

struct Fixture {
    engine::World world{engine::WorldDesc{.seed = 1, .consoleLog = false}};
    // Taken from world, so world must be declared before it: members are initialised in order of
    // declaration.
    PhysicsWorld2D& physics = world.Service<PhysicsWorld2D>();

    // A box gets no Rigidbody2D, so it stays where it is put and serves as floor or zone.
    BoxCollider2D& Box(Vec2 at, Vec2 size, bool trigger = false, const char* name = "Box") {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition({at.x, at.y, 0});
        auto& c = o.AddComponent<BoxCollider2D>();
        c.size = size;
        c.SetTrigger(trigger);
        return c;
    }
    Rigidbody2D& Ball(Vec2 at, float radius = 0.25f, const char* name = "Ball") {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition({at.x, at.y, 0});
        auto& rb = o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>().radius = radius;
        return rb;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            physics.Simulate(0.02f);
    }
    // Returns the number of steps taken, counted from 1, or -1 if the report has not come within
    // the limit; callers therefore check for more than 0. It steps before it looks, so a report
    // already in the log still costs one step and gives 1.
    int StepUntil(const Log2D& log, const std::string& what, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (log.Count(what) > 0)
                return i;
        }
        return -1;
    }
};

TEST(Physics2D, BallFallsLandsAndBothSidesHearEnterStayExitWithPoints) {
    Fixture f;
    BoxCollider2D& floor = f.Box({0, 0}, {10, 1});
    auto& floorLog = floor.gameObject().AddComponent<Log2D>();
    Rigidbody2D& ball = f.Ball({1, 3});
    auto& ballLog = ball.gameObject().AddComponent<Log2D>();

    ASSERT_GT(f.StepUntil(ballLog, "CollisionEnter", 200), 0);
    EXPECT_EQ(floorLog.Count("CollisionEnter"), 1);
    ASSERT_FALSE(ballLog.firstPoints.empty());
    const ContactPoint2D& p = ballLog.firstPoints.front();
    EXPECT_NEAR(p.normal.y, 1, 1e-3) << "from the floor towards the ball";
    // The floor is 1 high and centred on 0, so its top is at 0.5, and the ball falls straight down
    // at x = 1.
    EXPECT_NEAR(p.point.x, 1, 0.05);
    EXPECT_NEAR(p.point.y, 0.5f, 0.05);
    // The velocity is the other side's minus the listener's own. For the ball that is 0 minus a
    // downward speed, hence positive; the floor sees the same value with the opposite sign. The
    // normal likewise points towards whoever hears the report.
    EXPECT_GT(ballLog.firstRelativeVelocity.y, 4) << "the floor comes up at the ball";
    EXPECT_LT(floorLog.firstRelativeVelocity.y, -4) << "the ball comes down at the floor";
    EXPECT_NEAR(floorLog.firstPoints.front().normal.y, -1, 1e-3);

    f.Steps(20);
    // Floor top at 0.5 plus the ball's radius of 0.25.
    EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.02) << "resting on the floor";
    EXPECT_GT(ballLog.Count("CollisionStay"), 10);
    // Moves the ball well clear of the floor, so the next step must end the contact on both sides
    // and report nothing after the exit.
    ball.SetPosition({1, 5});
    f.Steps(1);
    EXPECT_EQ(ballLog.names.back(), "CollisionExit");
    EXPECT_EQ(floorLog.names.back(), "CollisionExit");
    EXPECT_EQ(ballLog.others.back(), &floor);
}

TEST(Physics2D, TriggerReportsToBothSidesAndEndsWhenAColliderIsSwitchedOff) {
    Fixture f;
    BoxCollider2D& zone = f.Box({0, 0}, {4, 1}, true, "Zone");
    auto& zoneLog = zone.gameObject().AddComponent<Log2D>();
    Rigidbody2D& ball = f.Ball({0, 2});
    auto& ballLog = ball.gameObject().AddComponent<Log2D>();
    ASSERT_GT(f.StepUntil(zoneLog, "TriggerEnter", 200), 0);
    EXPECT_EQ(ballLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(ballLog.Count("CollisionEnter"), 0) << "a trigger does not collide";
    // Stay comes once for each step after the one that reported the enter, so two more steps give
    // exactly two.
    f.Steps(2);
    EXPECT_EQ(zoneLog.Count("TriggerStay"), 2);

    // Switched off inside: the zone hears the exit at once.
    ball.gameObject().SetActive(false);
    EXPECT_EQ(zoneLog.names.back(), "TriggerExit");
    // The exit was already reported when the ball was switched off, and the pair must be forgotten
    // with it, or these steps would report a second exit.
    f.Steps(3);
    EXPECT_EQ(zoneLog.Count("TriggerExit"), 1);
    EXPECT_EQ(f.physics.contactCount(), 0u);
}

TEST(Physics2D, LayerMatrixKeepsLayersApartAndLinecastsFollowTheMask) {
    Fixture f;
    BoxCollider2D& floor = f.Box({0, 0}, {10, 1});
    floor.gameObject().SetLayer(engine::layers::kGround);
    Rigidbody2D& ball = f.Ball({0, 2});
    ball.gameObject().SetLayer(engine::layers::kBall);
    f.physics.IgnoreLayerCollision(engine::layers::kGround, engine::layers::kBall);
    // Asked with the layers the other way round, since ignoring a pair holds in both orders.
    EXPECT_TRUE(f.physics.GetIgnoreLayerCollision(engine::layers::kBall, engine::layers::kGround));
    f.Steps(60);
    EXPECT_LT(ball.position().y, -1) << "fell through the floor it ignores";

    // Cast at x = 3, away from the ball at x = 0. From y = 5 down to the floor's top at 0.5 gives
    // the distance of 4.5.
    RaycastHit2D hit = f.physics.Linecast({3, 5}, {3, -5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &floor);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    // The mask holds just the wall layer, so the floor on the ground layer is passed over.
    EXPECT_FALSE(f.physics.Linecast({3, 5}, {3, -5}, engine::LayerMask::Of(engine::layers::kWall)));
    EXPECT_FALSE(f.physics.Linecast({0, 5}, {0, 5})) << "a segment without length hits nothing";
    EXPECT_FALSE(f.physics.Linecast({0, 5}, {0, std::numeric_limits<float>::quiet_NaN()}));
    f.physics.queriesHitTriggers = false;
    // The switch to a trigger counts for queries at once, with no step in between.
    floor.SetTrigger(true);
    EXPECT_FALSE(f.physics.Linecast({3, 5}, {3, -5}));
}

TEST(Physics2D, GravityScaleDragFrozenAxesAndMass) {
    Fixture f;
    Rigidbody2D& floating = f.Ball({0, 0}, 0.25f, "Floating");
    floating.gravityScale = 0;
    Rigidbody2D& dragged = f.Ball({2, 0}, 0.25f, "Dragged");
    dragged.gravityScale = 0;
    // Drag takes away about 5 times the speed per second, so a start at 10 m/s carries the body
    // roughly 10 / 5 = 2 m, from x = 2 to nearly 4, and leaves almost no speed after one second.
    dragged.linearDrag = 5;
    dragged.SetVelocity({10, 0});
    Rigidbody2D& slider = f.Ball({4, 0}, 0.25f, "Slider");
    slider.constraints = Constraints2D::FreezePositionY;
    // The 3 m/s upwards must be lost to the frozen axis, while 1 m/s along x for 50 steps of 0.02
    // s moves the body from 4 to 5.
    slider.SetVelocity({1, 3});
    f.Steps(50);
    EXPECT_NEAR(floating.position().y, 0, 1e-5);
    EXPECT_LT(dragged.velocity().x, 0.1f);
    EXPECT_GT(dragged.position().x, 3);
    EXPECT_NEAR(slider.position().y, 0, 1e-5) << "y frozen, under gravity too";
    EXPECT_NEAR(slider.position().x, 5, 1e-3) << "x still free";

    // An impulse of 2 N s moves 2 kg at 1 m/s, whatever the collider's area.
    floating.SetMass(2);
    f.Steps(1);
    // An impulse changes the velocity at once, so it is read without a step: 2 / 2 = 1.
    floating.AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(floating.velocity().x, 1, 1e-4);
}

TEST(Physics2D, RelativeJointHoldsABodyAtItsOffsetFromTheWorld) {
    Fixture f;
    Rigidbody2D& body = f.Ball({0, 0});
    // No connected body is set, so the joint holds on to the world itself, and the first step
    // fills in the offset.
    auto& joint = body.gameObject().AddComponent<RelativeJoint2D>();
    f.Steps(1);
    EXPECT_NEAR(joint.linearOffset.x, 0, 1e-4) << "taken from where the body stood";
    joint.SetLinearOffset({2, 1});
    // Three seconds, since the joint pulls the body over to the new offset instead of placing it
    // there.
    f.Steps(150);
    EXPECT_NEAR(body.position().x, 2, 0.05);
    EXPECT_NEAR(body.position().y, 1, 0.05) << "held up against gravity";
    // A joint without a body logs and does nothing.
    SceneObject& loose = f.world.CreateObject("Loose");
    loose.AddComponent<RelativeJoint2D>();
    // There is no expectation to follow: getting through this step is the check.
    f.Steps(1);
}

TEST(Physics2D, PolygonsAndCompoundBodies) {
    Fixture f;
    f.Box({0, 0}, {10, 1});
    SceneObject& cart = f.world.CreateObject("Cart");
    cart.transform().SetPosition({0, 3, 0});
    auto& rb = cart.AddComponent<Rigidbody2D>();
    auto& tri = cart.AddComponent<PolygonCollider2D>();
    tri.points = {{-0.5f, 0}, {0.5f, 0}, {0, 0.8f}};
    SceneObject& wheel = f.world.CreateObject("Wheel", &cart);
    // The wheel reaches 0.5 below the cart's origin and the triangle's base lies level with it, so
    // the wheel lands first and carries the cart. Its centre then rests at 0.5 + 0.2 = 0.7.
    wheel.transform().SetLocalPosition({0, -0.3f, 0});
    wheel.AddComponent<CircleCollider2D>().radius = 0.2f;
    f.Steps(1);
    EXPECT_EQ(rb.attachedColliders().size(), 2u) << "the child's collider belongs to the body";
    f.Steps(100);
    EXPECT_NEAR(wheel.transform().position().y, 0.7f, 0.05) << "resting on its wheel";

    // Degenerate shapes are refused with a message, and the game goes on.
    SceneObject& bad = f.world.CreateObject("Bad");
    auto& line = bad.AddComponent<PolygonCollider2D>();
    // Three points on one line enclose no area, and the box below has no width. Neither may become
    // a shape, so even a point on the line is not inside it.
    line.points = {{0, 0}, {1, 0}, {2, 0}};
    bad.AddComponent<BoxCollider2D>().size = {0, 1};
    f.Steps(1);
    EXPECT_FALSE(line.OverlapPoint({1, 0}));
    // 0.2 above the cart's origin lies inside the triangle, which is 0.8 high, as long as the cart
    // has stayed upright.
    EXPECT_TRUE(tri.OverlapPoint(Vec2(cart.transform().position()) + Vec2{0, 0.2f}));
}

// The same scene stepped the same way ends in the same place.
TEST(Physics2D, SameSetUpSameResult) {
    auto run = [] {
        Fixture f;
        f.Box({0, 0}, {10, 1});
        std::vector<Rigidbody2D*> balls;
        // Four rows of ten. Neighbours stand 0.1 apart with a radius of 0.2, so they overlap from
        // the start and have to be pushed apart, which gives many contacts whose order could alter
        // the result.
        for (int i = 0; i < 40; ++i)
            balls.push_back(&f.Ball(
                {-2 + 0.1f * static_cast<float>(i % 10), 2 + 0.6f * static_cast<float>(i / 10)},
                0.2f));
        f.Steps(200);
        std::vector<float> out;
        for (auto* b : balls) {
            out.push_back(b->position().x);
            out.push_back(b->position().y);
        }
        return out;
    };
    // Compared exactly, without a tolerance, since the smallest difference would mean that the
    // runs had parted.
    EXPECT_EQ(run(), run());
}

TEST(Physics2D, StepsInTheWorldsFixedUpdateAndWritesTransformsBack) {
    engine::World world{engine::WorldDesc{.seed = 1, .consoleLog = false}};
    SceneObject& o = world.CreateObject("Ball");
    o.transform().SetPosition({0, 0, 3});
    auto& rb = o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>();
    rb.SetVelocity({1, 0});
    rb.gravityScale = 0;
    world.StepFrames(60, 1.0f / 60);
    // Frames and fixed steps need not match one to one, so the test asks for a minimum and not an
    // exact count.
    EXPECT_GT(world.Service<PhysicsWorld2D>().stepCount(), 40);
    EXPECT_NEAR(o.transform().position().x, 1, 0.05);
    EXPECT_EQ(o.transform().position().z, 3) << "depth is left alone";
    // Moving the transform by hand teleports the body.
    o.transform().SetPosition({-5, 0, 3});
    // The body keeps its 1 m/s after the move, so two frames take it to about -4.97, still short
    // of -4.9.
    world.StepFrames(2, 1.0f / 60);
    EXPECT_LT(rb.position().x, -4.9f);
}

}  // namespace
}  // namespace breakroom::platform::physics2d

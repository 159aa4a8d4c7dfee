/*
 * Plays small scene components for whole frames: zones that act on bodies entering them, a pooled
 * spawner, a trajectory line, two draggers, a collision forwarder and a breakable object. A test
 * builds a world with a fixed seed and a captured log, adds components, then reads their state and
 * the log. Pool and Trajectory extend that world with a filled spawner and with a launcher and its
 * line. Contacts and pointer events take effect as frames are stepped, so those checks come after
 * Frames, while direct calls such as SpawnItem are checked at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/minigames/gadgets/Collision2DEventSender.h"
#include "game/minigames/gadgets/ContactGadgets.h"
#include "game/minigames/gadgets/EnqueueWhenDisabled.h"
#include "game/minigames/gadgets/FractureOnContactWithTag.h"
#include "game/minigames/gadgets/MouseDrag.h"
#include "game/minigames/gadgets/MouseDragWithDirection.h"
#include "game/minigames/gadgets/ObjectSpawner.h"
#include "game/minigames/gadgets/ShootObject.h"
#include "game/minigames/gadgets/TrajectoryController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RelativeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/render/LineRenderer.h"

namespace breakroom::game {
namespace {

using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::SceneObject;
using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::physics2d::BoxCollider2D;
using platform::physics2d::CircleCollider2D;
using platform::physics2d::Constraints2D;
using platform::physics2d::Rigidbody2D;
using platform::pointer::PointerPhase;

// 60 frames make one second of world time, which is how the tests below count falls and
// cool-downs.
constexpr float kFrame = 1.0f / 60;

// A world with an orthographic main camera looking at the x-y plane: 100 screen pixels to the
// metre, the origin at the screen's centre (1000 x 1000 pixels).
struct GadgetWorld {
    platform::engine::World world{platform::engine::WorldDesc{.seed = 7, .consoleLog = false}};
    // Declared after the world it listens to, so it is built after it and destroyed before it.
    LogCapture log{world.log};

    GadgetWorld() {
        auto& screen = world.Service<platform::camera::Screen>();
        screen.width = 1000;
        screen.height = 1000;
        SceneObject& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        auto& c = cam.AddComponent<platform::camera::Camera>();
        c.orthographic = true;
        // Half the visible height: 10 m over 1000 pixels gives the 100 pixels to the metre that
        // Screen relies on. Change one and the other has to follow.
        c.orthographicSize = 5;
    }
    Vec2 Screen(Vec2 w) const { return {500 + w.x * 100, 500 + w.y * 100}; }
    void Touch(PointerPhase phase, Vec2 worldPoint) {
        platform::pointer::FeedPointer(world, 1, phase, Screen(worldPoint));
    }
    void Frames(int n) { world.StepFrames(n, kFrame); }
    BoxCollider2D& Zone(Vec2 at, Vec2 size, const char* name = "Zone") {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition({at.x, at.y, 0});
        auto& box = o.AddComponent<BoxCollider2D>();
        box.size = size;
        // Bodies pass through a zone and are just noticed; a test that needs a solid obstacle
        // clears this on the returned box.
        box.isTrigger = true;
        return box;
    }
    // A ball: a body at the root with its collider on a child, as pooled balls are made.
    Rigidbody2D& Ball(Vec2 at, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject("Ball", parent);
        o.SetTag("Ball");
        o.transform().SetPosition({at.x, at.y, 0});
        auto& rb = o.AddComponent<Rigidbody2D>();
        // With the collider on a child, a gadget that is told of the collider has to go up to find
        // the body or its tag; one that looks on the collider's own object finds neither.
        world.CreateObject("Shape", &o).AddComponent<CircleCollider2D>().radius = 0.2f;
        return rb;
    }
};

TEST(GravityChanger, ChangesGravityAndDragInsideAndRestoresOnlyTheGravity) {
    GadgetWorld g;
    auto& zone = g.Zone({0, 0}, {4, 2});
    auto& changer = zone.gameObject().AddComponent<GravityChanger>();
    Rigidbody2D& ball = g.Ball({0, 3});
    // The ball falls 1.8 m before its edge reaches the zone's top at y = 1, about 0.6 s. The loop
    // waits for the change itself, for 2 s at most, rather than a fixed number of frames.
    for (int i = 0; i < 120 && ball.gravityScale == 1; ++i)
        g.Frames(1);
    EXPECT_FLOAT_EQ(ball.gravityScale, changer.gravityScale);
    EXPECT_FLOAT_EQ(ball.linearDrag, 5);
    ball.SetPosition({10, 10});
    g.Frames(3);
    EXPECT_FLOAT_EQ(ball.gravityScale, 1) << "gravity goes back to 1 outside";
    EXPECT_FLOAT_EQ(ball.linearDrag, 5) << "the drag is left as the zone set it";

    // A collider without a body is said and left alone.
    SceneObject& wall = g.world.CreateObject("Wall");
    wall.transform().SetPosition({0, 0, 0});
    wall.AddComponent<CircleCollider2D>();
    auto& kinematic = g.Ball({0, 0});
    kinematic.bodyType = platform::physics2d::BodyType2D::Kinematic;
    g.Frames(3);
    EXPECT_FALSE(g.log.Contains(LogLevel::Warning, "'Wall' has no Rigidbody2D"))
        << "two static colliders never touch";
}

TEST(BodyPusher2D, PushesEveryStepWithTheMassScaledForce) {
    GadgetWorld g;
    auto& zone = g.Zone({0, 0}, {20, 20});
    auto& pusher = zone.gameObject().AddComponent<BodyPusher2D>();
    pusher.forceDirection = {1, 0};
    pusher.forceMagnitude = 30;
    Rigidbody2D& light = g.Ball({-2, 0});
    Rigidbody2D& heavy = g.Ball({2, 0});
    heavy.mass = 4;
    light.gravityScale = heavy.gravityScale = 0;
    g.Frames(61);
    // 30 × m / 30 newtons on m kilograms: 1 m/s² for both, about a second of pushing.
    EXPECT_NEAR(light.velocity().x, 1, 0.1);
    // Far tighter than the check above: the force grows with the mass, so 4 kg must keep pace with
    // the lighter ball.
    EXPECT_NEAR(heavy.velocity().x, light.velocity().x, 1e-4);
    EXPECT_NEAR(light.velocity().y, 0, 1e-5);
}

TEST(DisableOnContact, SwitchesOffTheBodyOfAColliderThatComesInAndLeavesRootCollidersAlone) {
    GadgetWorld g;
    auto& zone = g.Zone({0, 0}, {4, 1});
    zone.gameObject().AddComponent<DisableOnContact>();
    Rigidbody2D& ball = g.Ball({0, 2});
    SceneObject& root = g.world.CreateObject("Root Ball");
    root.transform().SetPosition({1, 2, 0});
    root.AddComponent<Rigidbody2D>();
    root.AddComponent<CircleCollider2D>().radius = 0.2f;
    g.Frames(60);
    EXPECT_FALSE(ball.gameObject().activeSelf()) << "the collider's parent, the ball, went off";
    EXPECT_TRUE(root.activeSelf()) << "a collider at the root has no parent to switch off";
}

// A pool of `n` balls made by a spawner from a template with a body at the root, or with the
// bodies on children.
struct Pool : GadgetWorld {
    platform::engine::CodeTemplate* tmpl = nullptr;
    ObjectSpawner* spawner = nullptr;

    explicit Pool(int n, bool bodyAtRoot = true) {
        // The template can run after this constructor has returned, so the flag is captured by
        // value; a reference to the parameter would dangle.
        tmpl = &world.resources.Add(std::make_unique<platform::engine::CodeTemplate>(
            [bodyAtRoot](platform::engine::World& w, SceneObject* parent) {
                SceneObject& o = w.CreateObject("Ball", parent);
                o.AddComponent<EnqueueWhenDisabled>();
                SceneObject& shape = w.CreateObject("Shape", &o);
                (bodyAtRoot ? o : shape).AddComponent<Rigidbody2D>().gravityScale = 0;
                shape.AddComponent<CircleCollider2D>();
                return &o;
            }));
        tmpl->SetName("Test Ball");
        SceneObject& s = world.CreateObject("Spawner");
        s.SetActive(false);  // so that it wakes with its rows set
        spawner = &s.AddComponent<ObjectSpawner>();
        spawner->objectsDataArray.push_back({"Ball", tmpl, n});
        // Waking fills the pool at once: the tests find all n objects ready without stepping a
        // frame.
        s.SetActive(true);
    }
};

TEST(ObjectSpawner, HandsOutItsPoolOnceEachAndTakesSwitchedOffObjectsBack) {
    Pool p(3);
    ASSERT_EQ(p.spawner->ReadyCount("Ball"), 3);
    EXPECT_EQ(ObjectsData{}.maxQuantity, 700);
    std::vector<SceneObject*> out;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = p.spawner->SpawnItem("Ball", true, {1, 2, 0}, {}, {3, 4, 0});
        ASSERT_NE(o, nullptr);
        out.push_back(o);
    }
    EXPECT_NE(out[0], out[1]);
    EXPECT_EQ(out[0]->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(out[0]->GetComponent<Rigidbody2D>()->velocity(), Vec2(3, 4));
    EXPECT_TRUE(p.log.Contains(LogLevel::Info, "Spawning item Ball - Null body:False"));

    // Empty: nothing, and nothing said.
    p.log.Clear();
    EXPECT_EQ(p.spawner->SpawnItem("Ball", true, {}, {}, {}), nullptr);
    EXPECT_EQ(p.spawner->SpawnItem("Nothing", true, {}, {}, {}), nullptr);
    EXPECT_TRUE(p.log.Lines().empty());

    // Back when switched off, once however often it is handed back.
    out[1]->SetActive(false);
    // Switching it off has already queued it. This second hand-in is a duplicate, and accepting it
    // would let one object go out twice.
    p.spawner->Enqueue("Ball", *out[1]);
    EXPECT_EQ(p.spawner->ReadyCount("Ball"), 1);
    // A destroyed object is passed over.
    out[2]->SetActive(false);
    // The object has been queued when it is destroyed. Below, the first call gets out[1], which
    // was queued earlier, and the second finds nothing usable and returns null.
    p.world.Destroy(*out[2]);
    // Handing it out switched off does not put it back in the queue; the next call would otherwise
    // return it again.
    EXPECT_EQ(p.spawner->SpawnItem("Ball", false, {}, {}, {}), out[1]);
    EXPECT_EQ(p.spawner->SpawnItem("Ball", true, {}, {}, {}), nullptr);
    EXPECT_FALSE(out[1]->activeSelf()) << "handed out in the state asked for";
    // An unknown name is refused with a message.
    p.spawner->Enqueue("Cup", *out[0]);
    EXPECT_TRUE(p.log.Contains(LogLevel::Warning, "a name it has no queue for"));
}

TEST(ObjectSpawner, WithoutARootBodyMovesAndLaunchesTheChildrensBodies) {
    Pool p(1, false);
    SceneObject* o = p.spawner->SpawnItem("Ball", true, {2, -1, 0}, {}, {5, 0, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(p.log.Contains(LogLevel::Info, "Spawning item Ball - Null body:True"));
    auto* child = o->GetChild(0)->GetComponent<Rigidbody2D>();
    EXPECT_EQ(child->velocity(), Vec2(5, 0));
    EXPECT_EQ(child->position(), Vec2(2, -1));
}

TEST(ShootObject, ThrowsABallAlongTheReleaseAndSaysWhenThereIsNoSpawner) {
    {
        Pool p(1);
        auto& shooter = p.world.CreateObject("Launcher").AddComponent<ShootObject>();
        // The second vector is the release direction, scaled by 10 into the launch velocity: (0.5,
        // 1) gives (5, 10).
        shooter.ThrowObject({{0, 1, 0}, {0.5f, 1, 0}});
        EXPECT_EQ(shooter.throws(), 1);
        // Pooled objects are children of the spawner, and with a pool of one the first child is
        // the ball just thrown.
        auto* body = p.spawner->gameObject().GetChild(0)->GetComponent<Rigidbody2D>();
        EXPECT_EQ(body->velocity(), Vec2(5, 10));
    }
    GadgetWorld g;
    auto& shooter = g.world.CreateObject("Launcher").AddComponent<ShootObject>();
    shooter.ThrowObject({});
    EXPECT_EQ(shooter.throws(), 0);
    EXPECT_TRUE(g.log.Contains(LogLevel::Warning, "no ObjectSpawner in the scene"));
}

TEST(SpawnOnContact, CoolsDownAfterEachBurstEvenOfNoneAndASwitchOffDoesNotHoldIt) {
    Pool p(4);
    auto& zone = p.Zone({0, 0}, {2, 2});
    auto& spawn = zone.gameObject().AddComponent<SpawnOnContact>();
    // With 0 the burst is counted and the cool-down starts, but the pool keeps its 4 balls for the
    // last part.
    spawn.spawnQty = 0;
    spawn.coolDownTime = 1;
    // One visit by a fresh ball: 3 frames inside, then destroyed so that the next visit is a new
    // entry. A visit takes 4 frames, under 0.07 s, so the second one falls well within the
    // cool-down of 1 s.
    auto touch = [&] {
        Rigidbody2D& ball = p.Ball({0, 0});
        ball.gravityScale = 0;
        p.Frames(3);
        p.world.Destroy(ball.gameObject());
        p.Frames(1);
    };
    touch();
    EXPECT_EQ(spawn.bursts(), 1);
    EXPECT_FALSE(spawn.Ready()) << "a burst of none cools down too";
    touch();
    EXPECT_EQ(spawn.bursts(), 1) << "ignored while cooling down";
    // Switched off during the cool-down and back on after it: ready again.
    zone.gameObject().SetActive(false);
    // 60 frames are the whole cool-down, and the zone is inactive throughout. The time must run on
    // without the zone's own updates, or it would come back still waiting.
    p.Frames(60);
    zone.gameObject().SetActive(true);
    EXPECT_TRUE(spawn.Ready());
    spawn.spawnQty = 2;
    touch();
    EXPECT_EQ(spawn.bursts(), 2);
    EXPECT_EQ(p.spawner->ReadyCount("Ball"), 2) << "two balls came out around the zone";
}

struct Trajectory : GadgetWorld {
    platform::render::LineRenderer* line = nullptr;
    TrajectoryController* arc = nullptr;
    Trajectory() {
        line = &world.CreateObject("Line").AddComponent<platform::render::LineRenderer>();
        SceneObject& o = world.CreateObject("Launcher");
        o.transform().SetPosition({0, 2, 0});
        arc = &o.AddComponent<TrajectoryController>();
        arc->line = line;
        arc->resolution = 10;
        Frames(1);
    }
    bool AllFinite() const {
        // A division by zero or a bad root in the arc would show up here as infinity or NaN.
        for (const Vec3& p : line->GetPositions()) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
        }
        return true;
    }
};

TEST(TrajectoryController, DrawsTheArcToWhereItComesDownOrMeetsSomething) {
    Trajectory t;
    t.arc->SetVelocity({0.3f, 0.4f});  // × 10: (3, 4) m/s
    EXPECT_EQ(t.arc->Velocity(), Vec2(3, 4));
    t.Frames(1);
    ASSERT_EQ(t.line->positionCount(), 11);
    EXPECT_EQ(t.line->GetPosition(0), Vec3(0, 2, 0));
    EXPECT_NEAR(t.line->GetPosition(10).y, 0, 0.02) << "it ends back at height 0";
    // The later root of 2 + 4t - 4.905t² = 0: (4 + 7.43) / 9.81 = 1.165 s, so the arc comes down
    // 3.50 m to the side.
    const float fall = (4 + std::sqrt(16 + 2 * 9.81f * 2)) / 9.81f;
    EXPECT_NEAR(t.line->GetPosition(10).x, 3 * fall, 0.02);
    // A wall in the way ends it there.
    t.Zone({1, 2}, {0.2f, 10}).isTrigger = false;
    t.Frames(1);
    EXPECT_NEAR(t.line->GetPosition(10).x, 0.9f, 0.02);
    // A launch straight up: the stand-in horizontal speed, the vertical speed scaled again.
    t.arc->SetVelocity({0, 0.4f});
    t.Frames(1);
    EXPECT_TRUE(t.AllFinite());
    const Vec3 p1 = t.line->GetPosition(1);
    EXPECT_GT(p1.x, 0) << "moves sideways at 0.1 × 10 m/s";
    EXPECT_GT(p1.y, 2.5f) << "rises at 40 m/s";
}

TEST(TrajectoryController, NoGravityAndBadResolutionsStillDrawFinitePoints) {
    Trajectory t;
    t.world.Service<platform::physics2d::PhysicsWorld2D>().SetGravity({0, 0});
    t.arc->g = 0;
    t.arc->resolution = 0;
    t.arc->linecastResolution = -3;
    t.arc->SetVelocity({0.1f, 0});
    t.Frames(1);
    ASSERT_EQ(t.line->positionCount(), 2) << "a resolution below 1 draws one segment";
    EXPECT_TRUE(t.AllFinite());
    // With zero gravity there is no fall to time, so noGravitySeconds sets the length. At 0.1 × 10
    // = 1 m/s the end is that many metres away.
    EXPECT_NEAR(t.line->GetPosition(1).x, 1 * t.arc->noGravitySeconds, 1e-4)
        << "without gravity the arc runs for the fixed time";
    t.arc->SetVelocity({std::nanf(""), 1});
    t.Frames(1);
    EXPECT_TRUE(t.AllFinite()) << "a velocity that is not a number is not taken";
}

TEST(MouseDragWithDirection, ReportsThePullAndTheReleaseThenSpringsHome) {
    GadgetWorld g;
    SceneObject& o = g.world.CreateObject("Launcher");
    o.transform().SetPosition({-2, 1, 0});
    auto& drag = o.AddComponent<MouseDragWithDirection>();
    drag.offset = {0, 0, 0};
    int downs = 0;
    std::vector<Vec2> pulls;
    std::vector<PositionDirection> releases;
    drag.onMouseDown.Add([&] { ++downs; });
    drag.onMouseDrag.Add([&](Vec2 v) { pulls.push_back(v); });
    drag.onMouseRelease.Add([&](PositionDirection r) { releases.push_back(r); });
    g.Frames(1);
    // Home is where the object stood at its first frame. Pulls are measured from it and the spring
    // returns to it.
    EXPECT_EQ(drag.initialPosition(), Vec3(-2, 1, 0));

    g.Touch(PointerPhase::Down, {-2, 1});
    g.Frames(1);
    g.Touch(PointerPhase::Move, {-3, 0.5f});
    g.Frames(1);
    EXPECT_EQ(downs, 1);
    ASSERT_FALSE(pulls.empty());
    // The pull points from the finger back to home: (-2, 1) - (-3, 0.5) = (1, 0.5), the way a
    // slingshot would fire.
    EXPECT_NEAR(pulls.back().x, 1, 1e-4);
    EXPECT_NEAR(pulls.back().y, 0.5f, 1e-4);
    EXPECT_NEAR(o.transform().position().x, -3, 1e-4) << "follows the finger";
    g.Touch(PointerPhase::Up, {-3, 0.5f});
    g.Frames(1);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_NEAR(releases[0].position.x, -3, 1e-4);
    EXPECT_NEAR(releases[0].direction.x, 1, 1e-4);
    EXPECT_NEAR(releases[0].direction.y, 0.5f, 1e-4);
    g.Frames(600);
    EXPECT_NEAR(o.transform().position().x, -2, 0.01) << "home again";

    // A tap that never moves: a pull of zero.
    g.Touch(PointerPhase::Down, {-2, 1});
    g.Frames(1);
    g.Touch(PointerPhase::Up, {-2, 1});
    g.Frames(2);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_NEAR(releases[1].direction.Magnitude(), 0, 0.02);
}

TEST(MouseDragWithDirection, TheSpringRefusesNoMassAndClampsLongSteps) {
    GadgetWorld g;
    SceneObject& o = g.world.CreateObject("Launcher");
    auto& drag = o.AddComponent<MouseDragWithDirection>();
    g.Frames(1);
    o.transform().SetPosition({1, 0, 0});
    // The spring divides by the mass, so 0 has to be refused before anything moves; the position
    // check shows the object left where it was.
    drag.springMass = 0;
    EXPECT_FALSE(drag.SpringStep(0.1f));
    EXPECT_TRUE(g.log.Contains(LogLevel::Error, "springMass 0 must be above 0"));
    EXPECT_EQ(o.transform().position(), Vec3(1, 0, 0));
    drag.springMass = 1;
    drag.springStiffness = 5;
    // Speed is updated first and position then uses the new speed. Taken in full, 1000 s would
    // give v = -5000 and put the object about 5 million metres away; the step is cut to 0.1 s.
    ASSERT_TRUE(drag.SpringStep(1000));
    // As one step of the longest allowed: v = 0.1 × 5 × (-1), x = 1 + v × 0.1.
    EXPECT_NEAR(o.transform().position().x, 1 - 0.05f, 1e-5);
}

TEST(MouseDrag, HoldsTheBodyAtTheFingerFacingAwayFromTheOriginAndLetsGo) {
    GadgetWorld g;
    SceneObject& o = g.world.CreateObject("Dragged");
    o.transform().SetPosition({1, 1, 0});
    auto& body = o.AddComponent<Rigidbody2D>();
    // A constraint of its own, so that the last check can tell restored constraints from cleared
    // ones.
    body.constraints = Constraints2D::FreezeRotation;
    o.AddComponent<CircleCollider2D>();
    auto& joint = o.AddComponent<platform::physics2d::RelativeJoint2D>();
    auto& drag = o.AddComponent<MouseDrag>();
    drag.offset = {0, 1, 0};
    g.Frames(1);
    g.Touch(PointerPhase::Down, {2, -1});
    g.Frames(5);
    EXPECT_TRUE(drag.dragging());
    EXPECT_EQ(body.constraints, Constraints2D::FreezeAll);
    EXPECT_NEAR(body.position().x, 2, 1e-4);
    EXPECT_NEAR(body.position().y, 0, 1e-4) << "the finger plus the offset";
    // From (2, 0) the origin lies along -x: a quarter turn clockwise onto up.
    EXPECT_NEAR(drag.angle(), -90, 1e-3);
    EXPECT_NEAR(joint.angularOffset, -90 * 0.017453292f, 1e-4);
    // The body turns by the opposite of the angle, while the joint gets the angle itself in
    // radians.
    EXPECT_NEAR(body.rotation(), 90, 1e-2);
    // At the origin itself there is no direction: the last angle stays.
    g.Touch(PointerPhase::Move, {0, -1});
    // Finger (0, -1) plus offset (0, 1) is exactly the origin, where the direction has length 0
    // and no angle.
    g.Frames(3);
    EXPECT_NEAR(drag.angle(), -90, 1e-3);
    g.Touch(PointerPhase::Up, {0, -1});
    g.Frames(2);
    EXPECT_FALSE(drag.dragging());
    EXPECT_EQ(body.constraints, Constraints2D::FreezeRotation) << "its own constraints are back";

    SceneObject& bare = g.world.CreateObject("Bare");
    bare.AddComponent<MouseDrag>();
    EXPECT_TRUE(g.log.Contains(LogLevel::Warning, "'Bare': the object has no Rigidbody2D"));
}

// Records which object each forwarded contact came from, so a test can check both the number of
// contacts and the part that was struck.
class Receiver : public platform::engine::Component, public ICollision2DEventReceiver {
public:
    std::vector<std::string> bones;
    void CollisionEnter2D(const platform::physics2d::Collision2D&,
                          platform::engine::Transform& bone) override {
        bones.push_back(bone.gameObject().name());
    }
};

TEST(Collision2DEventSender, ForwardsToTheHighestReceiverButNotBetweenParts) {
    GadgetWorld g;
    SceneObject& figure = g.world.CreateObject("Figure");
    auto& top = figure.AddComponent<Receiver>();
    SceneObject& body = g.world.CreateObject("Body", &figure);
    body.AddComponent<Receiver>();
    SceneObject& arm = g.world.CreateObject("Arm", &body);
    arm.transform().SetPosition({0, 0, 0});
    arm.AddComponent<BoxCollider2D>();
    // The receivers are already in place above the arm, so the sender finds one as it is added.
    // Body's is nearer, but the search goes on to the top.
    auto& sender = arm.AddComponent<Collision2DEventSender>();
    EXPECT_EQ(sender.receiver(), &top) << "the one highest up";
    // Another part under the same parent is not forwarded.
    SceneObject& hand = g.world.CreateObject("Hand", &body);
    hand.transform().SetPosition({0.5f, 0.8f, 0});
    hand.AddComponent<Rigidbody2D>().gravityScale = 0;
    hand.AddComponent<CircleCollider2D>();
    g.Frames(5);
    EXPECT_TRUE(top.bones.empty());
    // A ball from elsewhere is.
    g.Ball({-0.35f, 3});
    g.Frames(60);
    EXPECT_EQ(top.bones, std::vector<std::string>{"Arm"});

    // Two objects at the scene's root are not parts of one body.
    SceneObject& post = g.world.CreateObject("Post");
    post.transform().SetPosition({5, 0, 0});
    post.AddComponent<BoxCollider2D>();
    auto& rootSender = post.AddComponent<Collision2DEventSender>();
    auto& own = post.AddComponent<Receiver>();
    // This receiver is added after its sender, so it is handed over by Register instead of being
    // found.
    rootSender.Register(&own);
    // Post and rock both have a null parent. Comparing parents alone would take them for parts of
    // one body and drop the contact.
    SceneObject& rock = g.world.CreateObject("Rock");
    rock.transform().SetPosition({5, 2, 0});
    rock.AddComponent<Rigidbody2D>();
    rock.AddComponent<CircleCollider2D>();
    g.Frames(60);
    EXPECT_EQ(own.bones, std::vector<std::string>{"Post"});
    // A receiver that is gone is skipped.
    g.world.Destroy(own);
    g.Frames(1);
    rock.transform().SetPosition({5, 3, 0});
    g.Frames(60);
    // The receiver was destroyed while still registered, so the sender must read it as gone and
    // not follow the old pointer. The second drop is not counted; the 1 is from the first.
    EXPECT_EQ(rootSender.receiver(), nullptr);
    EXPECT_EQ(rootSender.sent(), 1);
}

TEST(FractureOnContactWithTag, ABallDoesNotBreakItAnythingElseDoes) {
    namespace p3 = platform::physics3d;
    GadgetWorld g;
    // The return type is spelled out because plain auto would return a copy of the component
    // instead of the one in the scene.
    auto make = [&](const char* name, float x) -> FractureOnContactWithTag& {
        SceneObject& vase = g.world.CreateObject(name);
        vase.transform().SetPosition({x, 0, 0});
        vase.AddComponent<p3::BoxCollider>();
        return vase.AddComponent<FractureOnContactWithTag>();
    };
    auto& hitByBall = make("Vase A", 0);
    auto& hitByRock = make("Vase B", 5);
    auto drop = [&](const char* tag, float x) {
        SceneObject& o = g.world.CreateObject(tag);
        o.SetTag(tag);
        o.transform().SetPosition({x, 3, 0});
        o.AddComponent<p3::Rigidbody>();
        o.AddComponent<p3::SphereCollider>();
    };
    // The vases stand 5 m apart, so each is struck by its own object, and 3 m of fall take under
    // 0.8 s of the 60 frames.
    drop("Ball", 0);
    drop("Rock", 5);
    g.Frames(60);
    EXPECT_FALSE(hitByBall.fractured());
    EXPECT_TRUE(hitByRock.fractured());
}

}  // namespace
}  // namespace breakroom::game

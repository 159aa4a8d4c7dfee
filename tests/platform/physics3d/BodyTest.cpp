/*
 * Checks 3D bodies and what acts on them: forces, explosions, gravity, drag, kinematic motion,
 * joints, position constraints, character controllers and trigger switching. Each test builds a
 * small scene in its own PhysicsFixture, advances it in steps of 0.02 s and compares positions and
 * velocities with values worked out from the masses, distances and times. Transforms and bodies
 * pass data both ways: a step writes a dynamic body's motion to its transform, while a kinematic
 * body, or one moved by hand, takes its place from the transform. One scene is run twice to show
 * that the results repeat exactly.
 */
#include <gtest/gtest.h>

#include "platform/physics3d/BallJoint.h"
#include "platform/physics3d/CharacterController.h"
#include "platform/physics3d/PositionConstraint.h"
#include "tests/platform/physics3d/PhysicsFixture.h"

namespace breakroom::platform::physics3d {
namespace {

using testing::PhysicsFixture;

// Without gravity the velocity changes through nothing but what the test applies, so single pushes
// can be measured.
Rigidbody& Floating(PhysicsFixture& f, Vec3 p, float mass = 1) {
    Rigidbody& rb = f.Ball(p);
    rb.SetUseGravity(false);
    rb.SetMass(mass);
    return rb;
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    bool immediate;    // the velocity changes before any step
    float expectedDv;  // for a push of 10 on a 2 kg body, after one step of 0.02 s
};

class Forces : public ::testing::TestWithParam<ForceCase> {};

// The push of 10 on 2 kg gives 10 / 2 * 0.02 = 0.1 as a force, 10 * 0.02 = 0.2 as an acceleration,
// 10 / 2 = 5 as an impulse and 10 as a velocity change. The first two wait for the step and the
// other two act at once.
TEST_P(Forces, ModesScaleByMassAndStep) {
    PhysicsFixture f;
    Rigidbody& rb = Floating(f, {0, 0, 0}, 2);
    rb.AddForce({10, 0, 0}, GetParam().mode);
    if (GetParam().immediate)
        EXPECT_NEAR(rb.velocity().x, GetParam().expectedDv, 1e-4);
    else
        EXPECT_EQ(rb.velocity().x, 0);
    f.Steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedDv, 1e-4);
    // A pending force must be dropped after the step that uses it; otherwise this step would add
    // it again.
    f.Steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedDv, 1e-4) << "applied once";
}

INSTANTIATE_TEST_SUITE_P(
    Physics3D, Forces,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, 0.1f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, 0.2f},
                      ForceCase{"Impulse", ForceMode::Impulse, true, 5},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, true, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Explosions: a 0.5 m sphere floating at `at`; explosion of 10 (velocity change) at the origin.
struct ExplosionCase {
    const char* name;
    Vec3 at;
    float radius;
    float upwards;
    Vec3 expected;  // the velocity given
};

class Explosions : public ::testing::TestWithParam<ExplosionCase> {};

TEST_P(Explosions, PushAwayWithLinearFalloff) {
    PhysicsFixture f;
    const ExplosionCase& c = GetParam();
    Rigidbody& rb = Floating(f, c.at);
    // As a velocity change the push ignores mass and shows at once, so the velocity can be read
    // without a step.
    rb.AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, ForceMode::VelocityChange);
    Vec3 v = rb.velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-3);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3);
    EXPECT_NEAR(v.z, c.expected.z, 1e-3);
}

// The factor is 1 - distance / radius. NearSurface has its surface 0.5 m away: 1 - 0.5 / 5 = 0.9,
// so 9. AtTheEdge has it at exactly 5 m, which leaves nothing. A blast inside the sphere counts as
// distance 0 and pushes fully towards the body's centre. For UpwardsModifier the direction runs
// from the lowered centre (0, -2.5, 0) to the nearest surface point (2.5, 0, 0), which is 45
// degrees, while the falloff still uses the true centre: 5 * 0.7071 = 3.5355 on each axis.
INSTANTIATE_TEST_SUITE_P(
    Physics3D, Explosions,
    ::testing::Values(
        // The distance is to the sphere's surface: 2.5 m of a 5 m radius pushes at half force.
        ExplosionCase{"HalfWay", {3, 0, 0}, 5, 0, {5, 0, 0}},
        ExplosionCase{"NearSurface", {1, 0, 0}, 5, 0, {9, 0, 0}},
        ExplosionCase{"OtherDirection", {0, 0, -3}, 5, 0, {0, 0, -5}},
        ExplosionCase{"AtTheEdge", {5.5f, 0, 0}, 5, 0, {0, 0, 0}},
        ExplosionCase{"BeyondRadius", {7, 0, 0}, 5, 0, {0, 0, 0}},
        ExplosionCase{"ZeroRadiusIsFullForce", {50, 0, 0}, 0, 0, {10, 0, 0}},
        // Lowering the centre by 2.5 m tilts the push up by 45 degrees at the same falloff.
        ExplosionCase{"UpwardsModifier", {3, 0, 0}, 5, 2.5f, {3.5355f, 3.5355f, 0}},
        ExplosionCase{"InsideTheBody", {0.2f, 0, 0}, 5, 0, {10, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Explosions, ForceModeActsOverTheStepAndSkipsKinematic) {
    PhysicsFixture f;
    Rigidbody& rb = Floating(f, {3, 0, 0}, 2);
    Rigidbody& kin = Floating(f, {-3, 0, 0});
    kin.SetKinematic(true);
    rb.AddExplosionForce(100, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    // It stands as far from the blast as rb, on the other side, so it would get the same push if
    // it were not kinematic.
    kin.AddExplosionForce(100, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 25, 1e-3) << "50 newton seconds on 2 kg";
    f.Steps(1);
    EXPECT_EQ(kin.transform().position(), (Vec3{-3, 0, 0}));
}

TEST(Bodies, DynamicFallsAndWritesBackKinematicFollowsItsTransform) {
    PhysicsFixture f;
    Rigidbody& dyn = f.Ball({0, 10, 0}, 0.5f, "Dynamic");
    Rigidbody& kin = f.Ball({5, 10, 0}, 0.5f, "Kinematic");
    kin.SetKinematic(true);
    // Speed is updated before position, so 50 steps fall 9.81 * 0.0004 * 1275 = 5.00 m instead of
    // the exact 4.905 m. The tolerance of 0.15 leaves room for that.
    f.Steps(50);
    // One second of fall: 4.9 m under semi-implicit Euler's small excess.
    EXPECT_NEAR(dyn.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(dyn.velocity().y, -9.81f, 1e-3);
    EXPECT_EQ(kin.transform().position(), (Vec3{5, 10, 0}));

    // For a kinematic body the transform leads: the step takes this position over and must not
    // write the old one back.
    kin.transform().SetPosition({5, 9, 0});
    f.Steps(1);
    EXPECT_EQ(kin.position(), (Vec3{5, 9, 0}));
    EXPECT_EQ(kin.transform().position(), (Vec3{5, 9, 0}));
}

TEST(Bodies, KinematicPushesDynamicWithItsMotion) {
    PhysicsFixture f;
    // With no gravity, the box can gain speed from the pusher alone.
    f.physics.SetGravity({});
    Rigidbody& box = f.Ball({0, 0, 0}, 0.5f, "Box");
    // The centres are 1.2 apart and the radii add up to 1, so the gap of 0.2 closes after four
    // moves of 0.05 and the other sixteen push. The box's speed above 1 m/s shows that the
    // pusher's motion is passed on as velocity, although it is moved through its transform.
    Rigidbody& pusher = f.Ball({-1.2f, 0, 0}, 0.5f, "Pusher");
    pusher.SetKinematic(true);
    for (int i = 0; i < 20; ++i) {
        pusher.transform().Translate({0.05f, 0, 0});  // 2.5 m/s
        f.Steps(1);
    }
    EXPECT_GT(box.position().x, 0.2f) << "pushed along";
    EXPECT_GT(box.velocity().x, 1);
    EXPECT_NEAR(pusher.position().x, -0.2f, 1e-4) << "the kinematic body is not pushed back";
}

TEST(Bodies, SwitchingKindKeepsMotion) {
    PhysicsFixture f;
    Rigidbody& rb = f.Ball({0, 10, 0});
    f.Steps(10);
    rb.SetKinematic(true);
    Vec3 held = rb.transform().position();
    f.Steps(10);
    EXPECT_EQ(rb.transform().position(), held) << "kinematic bodies ignore gravity";
    rb.SetKinematic(false);
    // Clears the speed, so the drop below the held height comes from gravity taking hold again.
    rb.SetVelocity({});
    f.Steps(10);
    EXPECT_LT(rb.transform().position().y, held.y);
}

TEST(Bodies, MovingADynamicTransformTeleportsIt) {
    PhysicsFixture f;
    Rigidbody& rb = f.Ball({0, 10, 0});
    f.Steps(5);
    Vec3 v = rb.velocity();
    rb.transform().SetPosition({3, 20, 0});
    f.Steps(1);
    EXPECT_NEAR(rb.position().x, 3, 1e-4);
    // The teleport keeps the speed. The step then adds gravity to it first and moves by the new
    // speed, starting from y = 20.
    EXPECT_NEAR(rb.position().y, 20 + (v.y - 9.81f * 0.02f) * 0.02f, 1e-3);
}

TEST(Bodies, ValuesSetBeforeTheFirstStepApply) {
    PhysicsFixture f;
    Rigidbody& rb = f.Ball({0, 0, 0});
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    // The value can be read back before any step has run.
    EXPECT_EQ(rb.velocity(), (Vec3{1, 0, 0}));
    f.Steps(50);
    EXPECT_NEAR(rb.position().x, 1, 1e-4);
    // The capture must exist before the bad call to hear its message. The refused mass leaves the
    // earlier value in place.
    engine::LogCapture log(f.world.log);
    rb.SetMass(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mass"));
    EXPECT_EQ(rb.mass, 1);
}

TEST(Bodies, DragSlowsPerSecond) {
    PhysicsFixture f;
    Rigidbody& rb = Floating(f, {0, 0, 0});
    rb.SetDrag(5);
    rb.SetVelocity({10, 0, 0});
    f.Steps(1);
    // One step takes off the plain fraction 0.02 * 5 = 0.1, leaving 9. An exponential decay would
    // leave about 9.05, which the tolerance tells apart.
    EXPECT_NEAR(rb.velocity().x, 10 * (1 - 0.02f * 5), 1e-3);
}

TEST(Joints, HoldBodiesTogether) {
    PhysicsFixture f;
    SceneObject& anchorObj = f.world.CreateObject("Anchor");
    anchorObj.transform().SetPosition({0, 5, 0});
    anchorObj.AddComponent<SphereCollider>().radius = 0.1f;
    auto& anchor = anchorObj.AddComponent<Rigidbody>();
    anchor.isKinematic = true;
    // A 2 m rod hanging from its end at the anchor.
    SceneObject& rodObj = f.world.CreateObject("Rod");
    rodObj.transform().SetPosition({1.2f, 5, 0});
    auto& cap = rodObj.AddComponent<CapsuleCollider>();
    cap.radius = 0.1f;
    cap.height = 2;
    cap.direction = CapsuleCollider::X;
    auto& rod = rodObj.AddComponent<Rigidbody>();
    auto& joint = rodObj.AddComponent<BallJoint>();
    joint.connectedBody = &anchor;
    // In the rod's own space. The rod's centre starts 1.2 m to the right of the anchor, so this
    // point falls exactly on it and the joint begins without any strain.
    joint.anchor = {-1.2f, 0, 0};
    // How far the rod's pivot point has drifted from the anchor; a perfect joint would keep it at
    // 0.
    auto pivotGap = [&] {
        return Vec3::Distance(rodObj.transform().TransformPoint({-1.2f, 0, 0}), {0, 5, 0});
    };
    // The extremes are kept over all steps because the rod swings on, and its state after the last
    // step says nothing about the worst gap or the lowest point.
    float worst = 0, lowest = 5;
    for (int i = 0; i < 150; ++i) {
        f.Steps(1);
        worst = std::max(worst, pivotGap());
        lowest = std::min(lowest, rod.position().y);
    }
    EXPECT_TRUE(joint.registered());
    EXPECT_LT(worst, 0.03f) << "the rod swings about the pivot";
    EXPECT_NEAR(lowest, 5 - 1.2f, 0.05f) << "straight down at the bottom of the swing";
    // Disabling the joint must let go of the rod, so that it drops away from the pivot.
    joint.SetEnabled(false);
    f.Steps(60);
    EXPECT_GT(pivotGap(), 1) << "falls free";
}

// The scene of the determinism test: balls dropped on a floor, a jointed chain, a kinematic
// sweeper. Returns every body's position after `steps` steps.
std::vector<Vec3> RunScene(int steps) {
    // The fixture ends with this function, and the body pointers with it, so positions are
    // returned as copies.
    PhysicsFixture f;
    f.Floor();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        // Ball 0 starts at (-1.5, 2, -1). The determinism test uses that point to show that the
        // scene moved, so a change to this layout must be made there too.
        float x = static_cast<float>(i % 4) - 1.5f + 0.13f * static_cast<float>(i);
        float z = static_cast<float>(i / 4) - 1;
        bodies.push_back(&f.Ball({x, 2.0f + 0.7f * static_cast<float>(i), z}, 0.3f));
        bodies.back()->SetVelocity({0.3f * static_cast<float>(i % 3), 0, -0.2f});
    }
    Rigidbody* prev = nullptr;
    for (int i = 0; i < 5; ++i) {
        SceneObject& o = f.world.CreateObject("Link");
        o.transform().SetPosition({3 + 0.6f * static_cast<float>(i), 4, 0});
        auto& cap = o.AddComponent<CapsuleCollider>();
        cap.radius = 0.15f;
        cap.height = 0.6f;
        cap.direction = CapsuleCollider::X;
        auto& rb = o.AddComponent<Rigidbody>();
        auto& j = o.AddComponent<BallJoint>();
        // The pivot is the link's left end. With links 0.6 apart and 0.6 long, it lies where the
        // previous link ends.
        j.anchor = {-0.3f, 0, 0};
        // Null for the first link, which is made kinematic just below and so holds up the rest of
        // the chain.
        j.connectedBody = prev;
        if (!prev)
            rb.isKinematic = true;
        prev = &rb;
        bodies.push_back(&rb);
    }
    SceneObject& sweeper = f.world.CreateObject("Sweeper");
    sweeper.transform().SetPosition({-4, 0.5f, 0});
    sweeper.AddComponent<BoxCollider>().size = {0.5f, 1, 4};
    sweeper.AddComponent<Rigidbody>().isKinematic = true;
    for (int s = 0; s < steps; ++s) {
        // 0.015 a step is 0.75 m/s; over 600 steps the sweeper goes from x = -4 to 5, through the
        // area where the balls land.
        sweeper.transform().Translate({0.015f, 0, 0});
        f.Steps(1);
    }
    std::vector<Vec3> out;
    for (Rigidbody* rb : bodies)
        out.push_back(rb->transform().position());
    return out;
}

TEST(Determinism, SixHundredStepsTwiceGiveTheSamePositions) {
    std::vector<Vec3> a = RunScene(600);
    std::vector<Vec3> b = RunScene(600);
    ASSERT_EQ(a.size(), b.size());
    // Exact equality on purpose: with a tolerance, a small difference between the runs would go
    // unseen.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]) << "body " << i;
    // The scene did move: not a trivially still world.
    EXPECT_NE(a[0], (Vec3{-1.5f, 2, -1}));
}

TEST(PositionConstraints, HoldAtTheWeightedSources) {
    PhysicsFixture f;
    SceneObject& a = f.world.CreateObject("A");
    a.transform().SetPosition({0, 0, 0});
    SceneObject& b = f.world.CreateObject("B");
    b.transform().SetPosition({4, 0, 0});
    SceneObject& held = f.world.CreateObject("Held");
    auto& pc = held.AddComponent<PositionConstraint>();
    pc.AddSource({&a, 1});
    pc.AddSource({&b, 3});
    // The weights 1 and 3 give (0 * 1 + 4 * 3) / 4 = 3. With b at 8 the same sum gives 6.
    f.Steps(1);
    EXPECT_EQ(held.transform().position(), (Vec3{3, 0, 0}));

    b.transform().SetPosition({8, 0, 0});
    f.Steps(1);
    EXPECT_EQ(held.transform().position(), (Vec3{6, 0, 0}));

    pc.constraintActive = false;
    b.transform().SetPosition({0, 0, 0});
    f.Steps(1);
    EXPECT_EQ(held.transform().position(), (Vec3{6, 0, 0})) << "inactive: left where it was";

    pc.constraintActive = true;
    // Both slots now name b, with weights 1 and 0, so the held object lands exactly on b. It also
    // means that destroying b later leaves no source at all, although a is still alive.
    EXPECT_TRUE(pc.SetSource(0, {&b, 1}));
    EXPECT_TRUE(pc.SetSource(1, {&b, 0}));
    b.transform().SetPosition({1, 2, 3});
    f.Steps(1);
    EXPECT_EQ(held.transform().position(), (Vec3{1, 2, 3}));

    engine::LogCapture log(f.world.log);
    // A slot that does not exist is refused with an error and a false result.
    EXPECT_FALSE(pc.SetSource(5, {&a, 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "slot 5"));
    f.world.DestroyImmediate(b);
    EXPECT_FALSE(pc.Apply()) << "no live source left";
}

TEST(PositionConstraints, KinematicBodyFollowsInTheSameStep) {
    PhysicsFixture f;
    SceneObject& src = f.world.CreateObject("Source");
    Rigidbody& rb = f.Ball({0, 0, 0});
    rb.SetKinematic(true);
    rb.gameObject().AddComponent<PositionConstraint>().AddSource({&src, 1});
    f.Steps(1);
    src.transform().SetPosition({2, 1, 0});
    // The constraint has to move the transform before the physics reads it within this one step;
    // the other way round, the body would lag a step behind its source.
    f.Steps(1);
    EXPECT_EQ(rb.position(), (Vec3{2, 1, 0}));
}

TEST(CharacterControllers, StopAtWallsAndStandOnGround) {
    PhysicsFixture f;
    f.Floor();
    SceneObject& wall = f.world.CreateObject("Wall");
    wall.transform().SetPosition({3, 1, 0});
    wall.AddComponent<BoxCollider>().size = {1, 2, 4};
    SceneObject& me = f.world.CreateObject("Me");
    // Starts half a metre up. It ends near y = 0 on the floor, so the object's origin is at the
    // foot of the capsule, not at its middle.
    me.transform().SetPosition({0, 0.5f, 0});
    auto& cc = me.AddComponent<CharacterController>();
    // Gravity pulls it down onto the floor.
    for (int i = 0; i < 30; ++i) {
        cc.SimpleMove({});
        f.Steps(1);
    }
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(me.transform().position().y, 0, 0.05f);
    // It walks into the wall and stops at it (wall face at x = 2.5, capsule radius 0.5).
    for (int i = 0; i < 60; ++i) {
        // 4 m/s for 1.2 s would cover 4.8 m, far beyond the wall, so stopping at 2.5 - 0.5 = 2 is
        // the wall's doing.
        cc.SimpleMove({4, 0, 0});
        f.Steps(1);
    }
    EXPECT_NEAR(me.transform().position().x, 2, 0.05f);
    EXPECT_TRUE(cc.isGrounded());
    // A body the character's own hierarchy carries does not block it.
    SceneObject& own = f.world.CreateObject("Own", &me);
    own.transform().SetLocalPosition({-1, 1, 0});
    own.AddComponent<BoxCollider>();
    // The child's box lies in the direction of the move, so it would be hit if the character's own
    // children counted.
    EXPECT_FALSE(cc.Move({-1, 0, 0}));
    cc.SetEnabled(false);
    Vec3 before = me.transform().position();
    // A disabled controller also returns false, just as an unhindered move does, so the position
    // is compared as well.
    EXPECT_FALSE(cc.Move({-1, 0, 0}));
    EXPECT_EQ(me.transform().position(), before) << "a disabled controller does not move";
}

}  // namespace
}  // namespace breakroom::platform::physics3d

namespace breakroom::platform::physics3d {
namespace {

TEST(Bodies, ColliderSwitchedToTriggerReportsOverlapsAndBack) {
    PhysicsFixture f;
    // Without gravity the ball flies straight along z through the arm at the origin.
    f.physics.SetGravity({});
    SceneObject& arm = f.world.CreateObject("Arm");
    auto& cap = arm.AddComponent<CapsuleCollider>();
    cap.radius = 0.1f;
    cap.height = 0.6f;
    auto& armBody = arm.AddComponent<Rigidbody>();
    armBody.isKinematic = true;
    auto& armLog = arm.AddComponent<testing::ContactLog>();
    cap.SetTrigger(true);

    Rigidbody& ball = f.Ball({0, 0, 2}, 0.1f);
    // A step covers 0.1 m, and the two radii of 0.1 overlap over about 0.4 m of the path, so the
    // ball cannot jump past the arm between steps. Forty steps carry it from z = 2 to -2.
    ball.SetVelocity({0, 0, -5});
    f.Steps(40);
    EXPECT_LT(ball.position().z, -1) << "passed through the trigger";
    EXPECT_EQ(armLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(armLog.Count("TriggerExit"), 1);
    EXPECT_EQ(armLog.Count("CollisionEnter"), 0);

    // The same shot again with the arm solid. The log goes on from the first flight, which had no
    // collision, so the single CollisionEnter belongs to this one.
    cap.SetTrigger(false);
    ball.transform().SetPosition({0, 0, 2});
    ball.SetVelocity({0, 0, -5});
    f.Steps(40);
    EXPECT_GT(ball.position().z, 0) << "solid again: the ball bounced off";
    EXPECT_EQ(armLog.Count("CollisionEnter"), 1);
}

}  // namespace
}  // namespace breakroom::platform::physics3d

/*
 * Steps a world frame by frame and checks the pose and lens that the brain gives the real camera.
 * The shared fixture builds one camera with a brain; each test adds virtual cameras, targets or
 * shakes, changes them between steps and reads the camera afterwards. Changes to priority,
 * enabling, solo choice and follow targets are read back after a step, so tests step before they
 * look. Expected positions are worked out by hand from the frame length, so the number of steps in
 * a test matters as much as its values.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComposer.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/Screen.h"
#include "platform/camera/VirtualCamera.h"

namespace breakroom::platform::camera {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;
using engine::World;
using engine::WorldDesc;

// Ten of these frames fill the one-second blends below and four fill the 0.4 s impulse. Changing
// this value shifts the expected positions in those tests.
constexpr float kFrame = 0.1f;

// A tolerance of 0 demands exact equality, which the noise test uses to show that nothing at all
// was added to the pose.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A main camera with a brain on a 1000 x 500 screen; virtual cameras are added per test.
struct Rig : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;

    void SetUp() override {
        // The 2:1 shape makes the horizontal and vertical extents of the view differ, so a mix-up
        // of the two axes shows in the viewport checks.
        Screen& screen = world.Service<Screen>();
        screen.width = 1000;
        screen.height = 500;
        auto& o = world.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        camera = &o.AddComponent<Camera>();
        brain = &o.AddComponent<CameraBrain>();
        // With a cut, a newly chosen camera's pose shows in full in the same step. Tests that need
        // a blend replace this before their first step.
        brain->defaultBlend = {BlendStyle::Cut, 0};
    }

    // Position is set before the component is added, and the default priority of 10 ties with
    // other cameras that keep it. In a tie the order of these calls matters, because the latest
    // enabled wins.
    VirtualCamera& AddVirtualCamera(const char* name, Vec3 position, int priority = 10) {
        auto& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        auto& v = o.AddComponent<VirtualCamera>();
        v.priority = priority;
        return v;
    }
    SceneObject& AddTarget(const char* name, Vec3 position) {
        auto& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }
    Vec3 CameraPosition() const { return camera->transform().position(); }
};

// Priority is compared first, 20 against 5, and the order of enabling only breaks ties. Both the
// component's own switch and its object's active state take a camera out of the running.
TEST_F(Rig, HighestPriorityIsLiveAndTiesGoToTheLatestEnabled) {
    auto& low = AddVirtualCamera("Low", {1, 0, 0}, 5);
    auto& high = AddVirtualCamera("High", {2, 0, 0}, 20);
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), &high);
    ExpectNear(CameraPosition(), {2, 0, 0});

    // Raising the priority does not count as enabling, so the tie at 20 still goes to High, which
    // was added second.
    low.priority = 20;  // a tie: the one enabled last stays
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), &high);
    low.SetEnabled(false);
    low.SetEnabled(true);  // now low was enabled last
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), &low);

    low.gameObject().SetActive(false);
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), &high);
    // With no usable camera left the brain reports null and does not move the real camera, so the
    // picture does not snap to the origin.
    high.SetEnabled(false);
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    ExpectNear(CameraPosition(), {2, 0, 0});  // left where it was shown last
}

TEST_F(Rig, SoloCameraWinsWhileUsable) {
    auto& main = AddVirtualCamera("Main", {0, 0, 0}, 100);
    // Priority 0 against 100: only the solo setting can make this camera win.
    auto& solo = AddVirtualCamera("Solo", {5, 0, 0}, 0);
    CameraRig& rig = world.Service<CameraRig>();
    rig.SetSoloCamera(&solo);
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), &solo);

    solo.SetEnabled(false);  // a disabled solo camera is passed over but stays the solo
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), &main);
    EXPECT_EQ(rig.soloCamera(), &solo);
    solo.SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), &solo);

    // Clearing the solo gives the choice back to priority, where Main leads with 100.
    rig.SetSoloCamera(nullptr);
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), &main);

    rig.SetSoloCamera(&solo);
    // The rig must not keep a dangling pointer to a destroyed solo. After the next step it reports
    // null and the choice falls back to priority.
    world.DestroyImmediate(solo.gameObject());
    world.Step(kFrame);
    EXPECT_EQ(rig.soloCamera(), nullptr);
    EXPECT_EQ(brain->activeVirtualCamera(), &main);
}

// The point is in viewport units, where 0.5, 0.5 is the centre of the screen. It can be compared
// directly with what WorldToViewportPoint returns.
struct ComposeCase {
    const char* name;
    Vec2 screenPosition;
};

class Compose : public Rig, public ::testing::WithParamInterface<ComposeCase> {};

// Following at an offset and composing puts the look-at target at the composer's screen
// point, seen through the real camera.
TEST_P(Compose, LookAtTargetAppearsAtTheScreenPosition) {
    SceneObject& target = AddTarget("Target", {3, 1, 7});
    auto& v = AddVirtualCamera("Cam", {});
    v.follow = &target;
    v.lookAt = &target;
    v.followOffset = {1, 4, -12};
    v.lens.fieldOfView = 50;
    v.gameObject().AddComponent<CameraComposer>().screenPosition = GetParam().screenPosition;
    world.Step(kFrame);

    // The target is not rotated, so the offset simply adds: {3, 1, 7} + {1, 4, -12} = {4, 5, -5}.
    // Composing turns the camera and must leave this position alone.
    ExpectNear(CameraPosition(), {4, 5, -5});
    // With no noise or impulse in play, the virtual camera's own transform holds the same position
    // as the real camera.
    ExpectNear(v.transform().position(), {4, 5, -5});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    Vec3 seen = camera->WorldToViewportPoint(target.transform().position());
    EXPECT_NEAR(seen.x, GetParam().screenPosition.x, 1e-4f);
    EXPECT_NEAR(seen.y, GetParam().screenPosition.y, 1e-4f);
    // No roll: the camera's right axis stays level.
    EXPECT_NEAR(camera->transform().right().y, 0, 1e-5f);
}

// LowerThird moves the point only vertically, LeftEdge only horizontally and UpperRight both ways
// at once, so a fault in one axis shows by itself. The names become parts of the test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rig, Compose,
                         ::testing::Values(ComposeCase{"Centre", {0.5f, 0.5f}},
                                           ComposeCase{"LowerThird", {0.5f, 0.33f}},
                                           ComposeCase{"UpperRight", {0.8f, 0.7f}},
                                           ComposeCase{"LeftEdge", {0.05f, 0.5f}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Rig, LookAtWithoutComposerCentresAndOrthographicSlides) {
    SceneObject& target = AddTarget("Target", {0, 0, 10});
    auto& v = AddVirtualCamera("Cam", {6, 2, 0});
    // No follow target is set, so the camera keeps its place at {6, 2, 0} and only has to aim.
    v.lookAt = &target;
    world.Step(kFrame);
    Vec3 seen = camera->WorldToViewportPoint(target.transform().position());
    EXPECT_NEAR(seen.x, 0.5f, 1e-4f);
    EXPECT_NEAR(seen.y, 0.5f, 1e-4f);

    camera->orthographic = true;
    // The composer is added between two steps and takes effect in the next one. The target must
    // land on the given point under an orthographic projection too, where the field of view plays
    // no part.
    v.gameObject().AddComponent<CameraComposer>().screenPosition = {0.25f, 0.75f};
    world.Step(kFrame);
    seen = camera->WorldToViewportPoint(target.transform().position());
    EXPECT_NEAR(seen.x, 0.25f, 1e-4f);
    EXPECT_NEAR(seen.y, 0.75f, 1e-4f);
}

TEST_F(Rig, FollowDampingEasesTowardsTheTarget) {
    SceneObject& target = AddTarget("Target", {0, 0, 0});
    auto& v = AddVirtualCamera("Cam", {});
    v.follow = &target;
    v.followOffset = {0, 0, -10};
    // The damping is a time constant in seconds: after a time t, the share exp(-t / 0.5) of the
    // distance is still to go.
    v.followDamping = 0.5f;
    world.Step(kFrame);
    ExpectNear(CameraPosition(), {0, 0, -10});  // the first pose is exact

    target.transform().SetPosition({10, 0, 0});
    world.Step(kFrame);
    float moved = CameraPosition().x;
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 10);
    // One frame covers 1 - exp(-0.1 / 0.5) = 0.181 of the way, about 1.81 of the 10 units.
    EXPECT_NEAR(moved, 10 * (1 - std::exp(-kFrame / 0.5f)), 1e-3f);
    // Six seconds are twelve time constants, which leaves about 0.00005 of a unit, well inside the
    // tolerance.
    world.StepFrames(60, kFrame);
    EXPECT_NEAR(CameraPosition().x, 10, 1e-3f);
}

TEST_F(Rig, BlendMovesFromTheOldCameraToTheNewOverTheBlendTime) {
    // Linear over one second makes each frame worth a tenth of the way, so the expected values can
    // be read off the step count.
    brain->defaultBlend = {BlendStyle::Linear, 1};
    auto& a = AddVirtualCamera("A", {0, 0, 0}, 10);
    a.lens.fieldOfView = 40;
    auto& b = AddVirtualCamera("B", {10, 0, 0}, 5);
    b.lens.fieldOfView = 80;
    world.Step(kFrame);
    ExpectNear(CameraPosition(), {0, 0, 0});  // the first live camera is a cut
    EXPECT_FALSE(brain->isBlending());

    // The step that notices the change starts the blend at time zero, so it still shows A's pose
    // although B already counts as active. Five more steps reach 0.5: x = 5 and a field of view of
    // 40 + 0.5 * (80 - 40) = 60.
    b.priority = 20;
    world.Step(kFrame);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(brain->activeVirtualCamera(), &b);
    ExpectNear(CameraPosition(), {0, 0, 0});
    world.StepFrames(5, kFrame);
    ExpectNear(CameraPosition(), {5, 0, 0});
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
    world.StepFrames(5, kFrame);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(CameraPosition(), {10, 0, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
}

// A blend that is cut short must hand its current pose to the next one as the starting point.
// Starting from B's own pose instead would make the camera jump to x = 10.
TEST_F(Rig, InterruptedBlendStartsFromWhatWasShown) {
    brain->defaultBlend = {BlendStyle::Linear, 1};
    auto& a = AddVirtualCamera("A", {0, 0, 0}, 10);
    auto& b = AddVirtualCamera("B", {10, 0, 0}, 5);
    world.Step(kFrame);
    b.priority = 20;
    // The first of the six steps starts the blend at zero and the other five advance it to 0.5.
    world.StepFrames(6, kFrame);  // halfway to B
    ExpectNear(CameraPosition(), {5, 0, 0});

    // The return takes a full second again, from 5 to 0. Its first step still shows 5, five more
    // show 2.5 and the last five arrive at A.
    a.priority = 30;  // back to A before the blend ends: no jump
    world.Step(kFrame);
    ExpectNear(CameraPosition(), {5, 0, 0});
    world.StepFrames(5, kFrame);
    ExpectNear(CameraPosition(), {2.5f, 0, 0});
    world.StepFrames(5, kFrame);
    ExpectNear(CameraPosition(), {0, 0, 0});
}

TEST_F(Rig, BlendGoesOnWhenTheOutgoingCameraIsDestroyed) {
    brain->defaultBlend = {BlendStyle::Linear, 1};
    auto& a = AddVirtualCamera("A", {0, 0, 0}, 10);
    auto& b = AddVirtualCamera("B", {10, 0, 0}, 5);
    world.Step(kFrame);
    b.priority = 20;
    // Three steps put the blend at 0, 0.1 and 0.2, hence x = 2.
    world.StepFrames(3, kFrame);
    ExpectNear(CameraPosition(), {2, 0, 0});
    // The blend has to outlive its source. Two more steps bring it to 0.4, and six after that to
    // 1.0, where it ends at B.
    world.Destroy(a.gameObject());  // gone at the end of the next frame
    world.StepFrames(2, kFrame);
    EXPECT_TRUE(brain->isBlending());
    ExpectNear(CameraPosition(), {4, 0, 0});  // from A's last pose, no jump
    world.StepFrames(6, kFrame);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(CameraPosition(), {10, 0, 0});
}

// Cut is left out of the list because it has no curve to sample. The comparison with the last
// value allows flat stretches but no step backwards.
TEST(BlendCurve, EveryStyleRunsFromZeroToOneWithoutGoingBack) {
    for (BlendStyle style : {BlendStyle::EaseInOut, BlendStyle::EaseIn, BlendStyle::EaseOut,
                             BlendStyle::HardIn, BlendStyle::HardOut, BlendStyle::Linear}) {
        BlendDefinition blend{style, 1};
        EXPECT_FLOAT_EQ(blend.Evaluate(0), 0) << static_cast<int>(style);
        EXPECT_FLOAT_EQ(blend.Evaluate(1), 1) << static_cast<int>(style);
        float last = 0;
        for (int i = 1; i <= 20; ++i) {
            float v = blend.Evaluate(i / 20.0f);
            EXPECT_GE(v, last) << static_cast<int>(style);
            last = v;
        }
    }
    // The time here is 2 and yet 0.5 gives 0.5, so Evaluate takes the fraction of the blend that
    // is done and not seconds. The extra parentheses keep the macro from splitting its arguments
    // at the comma inside the braces.
    EXPECT_FLOAT_EQ((BlendDefinition{BlendStyle::EaseInOut, 2}.Evaluate(0.5f)), 0.5f);
    EXPECT_TRUE((BlendDefinition{BlendStyle::Linear, 0}.IsCut()));
}

TEST_F(Rig, NoiseShakesWithinItsAmplitudeAndStopsAtZeroGain) {
    auto& v = AddVirtualCamera("Cam", {0, 0, 0});
    auto& noise = v.gameObject().AddComponent<CameraNoise>();
    noise.positionAmplitude = {0.5f, 0.5f, 0};
    noise.rotationAmplitude = {0, 0, 0};
    // Gain scales the amplitudes, so 0 must leave the pose exactly as it was even though an
    // amplitude is set.
    noise.amplitudeGain = 0;
    world.Step(kFrame);
    ExpectNear(CameraPosition(), {0, 0, 0}, 0);

    noise.amplitudeGain = 2;
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        // Thirty short steps sample one second finely enough to catch the shake away from its zero
        // crossings.
        world.Step(kFrame / 3);
        Vec3 p = CameraPosition();
        // The bound is the amplitude times the gain, 0.5 * 2 = 1, plus a margin for rounding. The
        // z amplitude is 0, so z may not move.
        EXPECT_LE(std::fabs(p.x), 1.0f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 0);
        largest = std::max(largest, std::fabs(p.x));
    }
    // Without this check the loop would also pass if the noise did nothing.
    EXPECT_GT(largest, 0.1f);
    ExpectNear(v.transform().position(), {0, 0, 0}, 0);  // the shake is not written back

    // The shake has no tail: one step after the gain drops to 0 the pose is exact again.
    noise.amplitudeGain = 0;
    world.Step(kFrame);
    ExpectNear(CameraPosition(), {0, 0, 0}, 0);
}

TEST(RigNoise, SameSeedSameShakeAndTheWorldsRandomIsUntouched) {
    // Each run builds its own world, so nothing carries over between seeds. It returns ten pitch
    // angles of the camera followed by one draw from the world's random generator.
    auto run = [](std::uint32_t seed) {
        World world{WorldDesc{.consoleLog = false}};
        auto& c = world.CreateObject("Camera");
        c.SetTag("MainCamera");
        c.AddComponent<Camera>();
        c.AddComponent<CameraBrain>();
        auto& v = world.CreateObject("Cam").AddComponent<VirtualCamera>();
        auto& noise = v.gameObject().AddComponent<CameraNoise>();
        noise.seed = seed;
        std::vector<float> xs;
        for (int i = 0; i < 10; ++i) {
            world.Step(0.03f);
            xs.push_back(c.transform().eulerAngles().x);
        }
        xs.push_back(world.random.Value());
        return xs;
    };
    std::vector<float> first = run(7);
    EXPECT_EQ(first, run(7));
    std::vector<float> other = run(8);
    // The last entry is cut off because it is the world's draw and not part of the shake. That
    // draw is then expected to be equal for both seeds, which shows that the noise seed does not
    // reach the world's generator.
    EXPECT_NE(std::vector<float>(first.begin(), first.end() - 1),
              std::vector<float>(other.begin(), other.end() - 1));
    EXPECT_EQ(first.back(), other.back());
}

TEST_F(Rig, ImpulseDisplacesAlongItsVelocityAndDiesAway) {
    AddVirtualCamera("Cam", {0, 0, 0});
    auto& source = AddTarget("Ball", {0, 0, 10}).AddComponent<CameraImpulseSource>();
    // Frequency 0 leaves out the oscillation, so the displacement is the velocity times the decay.
    // A dissipation distance of 0 turns off the fading with distance: the source is 10 units away
    // and still acts at full strength.
    source.impulseDefinition = {
        .amplitudeGain = 1, .frequency = 0, .duration = 0.4f, .dissipationDistance = 0};
    world.Step(kFrame);

    source.GenerateImpulseWithVelocity({0, 2, 0});
    world.Step(kFrame);  // a quarter of the way through: (1 - 0.25)^2 of the velocity
    ExpectNear(CameraPosition(), {0, 2 * 0.5625f, 0});
    // Half way through, the decay is (1 - 0.5)^2 = 0.25. Two more steps reach the full 0.4 s,
    // where the displacement is zero and the rig drops the impulse from its count.
    world.Step(kFrame);
    ExpectNear(CameraPosition(), {0, 2 * 0.25f, 0});
    world.StepFrames(2, kFrame);
    ExpectNear(CameraPosition(), {0, 0, 0});
    EXPECT_EQ(world.Service<CameraRig>().activeImpulseCount(), 0u);
}

TEST_F(Rig, ImpulseFadesWithDistance) {
    AddVirtualCamera("Cam", {0, 0, 0});
    CameraRig& rig = world.Service<CameraRig>();
    ImpulseDefinition d{
        .amplitudeGain = 1, .frequency = 0, .duration = 1, .dissipationDistance = 20};
    // The two impulses push along different axes, so their shares can be told apart in the sum. At
    // 10 of 20 units the first keeps 1 - 10 / 20 = 0.5, and the second, at 30, adds nothing. No
    // step is taken, so neither has decayed with time.
    rig.AddImpulse({0, 0, 10}, {1, 0, 0}, d);  // half the dissipation distance away
    rig.AddImpulse({0, 0, 30}, {0, 1, 0}, d);  // beyond it
    ExpectNear(rig.ImpulseDisplacement({0, 0, 0}), {0.5f, 0, 0});
}

TEST_F(Rig, TargetGroupStandsAtTheWeightedCentreOfItsMembers) {
    auto& group = AddTarget("Group", {7, 7, 7}).AddComponent<CameraTargetGroup>();
    EXPECT_TRUE(group.isEmpty());
    // An empty group has no members to average, so its centre is its own position.
    ExpectNear(group.Center(), {7, 7, 7});

    SceneObject& a = AddTarget("A", {0, 0, 0});
    SceneObject& b = AddTarget("B", {4, 0, 0});
    group.AddMember(a.transform(), 1, 1);
    group.AddMember(b.transform(), 3, 2);
    // Were the new weight of 100 taken, the centre would move to about 3.96 instead of staying at
    // (1 * 0 + 3 * 4) / 4 = 3.
    group.AddMember(b.transform(), 100, 100);  // already a member: unchanged
    ASSERT_EQ(group.targets.size(), 2u);
    ExpectNear(group.Center(), {3, 0, 0});
    BoundingSphere s = group.Sphere();
    // The sphere must hold every member with its radius: A needs 3 + 1 = 4 and B only 1 + 2 = 3,
    // so A decides.
    EXPECT_NEAR(s.radius, 4, 1e-5f);  // A is 3 m from the centre, plus its radius 1

    // A camera following the group follows its centre once the rig places it.
    auto& v = AddVirtualCamera("Cam", {});
    v.follow = &group.gameObject();
    v.followOffset = {0, 0, -10};
    // The group has to be moved before the camera follows it within one step. Following its old
    // place at {7, 7, 7} would put the camera at {7, 7, -3}.
    world.Step(kFrame);
    ExpectNear(group.transform().position(), {3, 0, 0});
    ExpectNear(CameraPosition(), {3, 0, -10});

    EXPECT_TRUE(group.RemoveMember(b.transform()));
    EXPECT_FALSE(group.RemoveMember(b.transform()));
    // A destroyed member stops counting without a call to RemoveMember.
    world.DestroyImmediate(a);
    EXPECT_TRUE(group.isEmpty());
    world.Step(kFrame);
    ExpectNear(group.transform().position(), {3, 0, 0});  // an empty group stays put
}

TEST(RigBrain, WithoutACameraReportsOnce) {
    World world{WorldDesc{.consoleLog = false}};
    // The capture is in place before the brain exists, so an error raised at any point from then
    // on is counted. Three frames must give one report and not one per frame.
    LogCapture log(world.log);
    world.CreateObject("Brain").AddComponent<CameraBrain>();
    world.CreateObject("Cam").AddComponent<VirtualCamera>();
    world.StepFrames(3, kFrame);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Brain' has no Camera"));
}

}  // namespace
}  // namespace breakroom::platform::camera

// The presentation helpers of a minigame scene: the blob shadow on the ground, the camera
// shake, the solo virtual camera and the lookup of the interface camera.

#include <gtest/gtest.h>

#include "game/minigames/dodgeball/BloblShadowController.h"
#include "game/minigames/dodgeball/CameraFinder.h"
#include "game/minigames/dodgeball/CameraShakeEnforcer.h"
#include "game/minigames/dodgeball/SoloVirtualCameraController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/Layers.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace breakroom::game {
namespace {

namespace camera = platform::camera;
namespace engine = platform::engine;
namespace physics3d = platform::physics3d;
namespace render = platform::render;

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// Tests four scene helpers separately, each test in a small world that advances only when it is
// told to. The fixed step of 0.02 s lets durations be counted in frames: 0.2 s is ten of them. The
// shadow and shake tests change a height or start a shake, step, and read what the helper wrote to
// the renderer or the noise stage. The solo tests watch which camera the rig makes live. The
// finder tests matter for order, since one lookup keeps its answer between calls.
constexpr float kFrame = 0.02f;
constexpr float kTolerance = 1e-3f;

// Compares channel by channel, so a failure tells which of the four is off.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

// ---- BloblShadowController ----

// A ground box whose top is at y = 0, a caster above it and its shadow quad (scale 2) whose
// renderer sits on a child, drawn with a shared grey material.
class BlobShadowTest : public ::testing::Test {
protected:
    static constexpr Color kBase{0.2f, 0.2f, 0.2f, 0.8f};
    // Differs from the base colour in all four channels, so a fade that skips one of them is
    // noticed.
    static constexpr Color kHigh{0, 0, 0, 0.1f};

    // Declared first because the members below are initialised from it in order and refer to
    // objects it holds, so it must also be the last to go.
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    render::Material& material = world.resources.Emplace<render::Material>("Shadow");
    SceneObject& ground = world.CreateObject("Ground");
    SceneObject& caster = world.CreateObject("Caster");
    SceneObject& shadow = world.CreateObject("Shadow");
    render::MeshRenderer* renderer = nullptr;
    BloblShadowController* controller = nullptr;

    BlobShadowTest() {
        world.Service<physics3d::PhysicsWorld3D>();
        ground.SetLayer(physics3d::layers::kGround);
        // The box is 1 tall, so a centre at -0.5 puts its top at 0 and the caster's y can be read
        // directly as its height above ground.
        ground.transform().SetPosition({0, -0.5f, 0});
        // At 40 wide and centred on the origin it reaches from -20 to 20, which is why a caster at
        // x = 100 has nothing below it.
        ground.AddComponent<physics3d::BoxCollider>().size = {40, 1, 40};
        material.SetColor(kBase);
        // This starting scale is the reference the controller later multiplies, hence 2 in the
        // expected values.
        shadow.transform().SetLocalScale({2, 2, 2});
        // The controller is given only the parent object, so it has to find the renderer on the
        // child.
        SceneObject& quad = world.CreateObject("Quad", &shadow);
        renderer = &quad.AddComponent<render::MeshRenderer>();
        renderer->SetSharedMaterial(&material);
        controller = &caster.AddComponent<BloblShadowController>();
        controller->shadowObject = &shadow;
        controller->MaxHeightColor = kHigh;
    }

    // Reads the renderer's own override, which leaves the shared material untouched.
    Color ShadowColor() const { return renderer->propertyBlock().GetColor("_Color"); }
};

struct HeightCase {
    float height;
    float scale;  // with a reference scale of 2, minScale 1 and maxScale 1.5
    float fade;   // from the material's colour (0) to MaxHeightColor (1)
};

TEST_F(BlobShadowTest, ScaleAndColourFollowTheHeightAboveGround) {
    // The expected scale is 2 + height, capped at 2 * 1.5 = 3, and the fade is height / 6, capped
    // at 1. At 0.5 that gives a scale of 2.5 and a fade of about 0.083; at 3 the scale is already
    // at its cap while the fade is halfway; at 20 both have stopped.
    const HeightCase cases[] = {
        {0.25f, 2.25f, 0.25f / 6}, {0.5f, 2.5f, 0.5f / 6}, {1.0f, 3.0f, 1.0f / 6},
        {3.0f, 3.0f, 0.5f},        {6.0f, 3.0f, 1.0f},     {20.0f, 3.0f, 1.0f},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.height);
        // x and z are off the centre, so the shadow must follow the caster sideways to pass.
        caster.transform().SetPosition({1, c.height, 2});
        world.StepFrames(1, kFrame);
        // Still 2 after earlier rounds have resized the shadow, so growth starts from the first
        // scale and does not pile up.
        EXPECT_FLOAT_EQ(controller->refernceScale(), 2);
        const Vec3 scale = shadow.transform().localScale();
        EXPECT_NEAR(scale.x, c.scale, kTolerance);
        EXPECT_NEAR(scale.y, c.scale, kTolerance);
        // The third axis is set to 1 and takes no part in the scaling.
        EXPECT_FLOAT_EQ(scale.z, 1);
        const Vec3 at = shadow.transform().position();
        EXPECT_NEAR(at.x, 1, kTolerance);
        EXPECT_NEAR(at.y, BloblShadowController::kLift, kTolerance);
        EXPECT_NEAR(at.z, 2, kTolerance);
        ExpectColor(ShadowColor(), Color::Lerp(kBase, kHigh, c.fade));
    }
    // The shared material keeps its colour and the renderer draws it, not a copy.
    ExpectColor(material.color(), kBase);
    EXPECT_FALSE(renderer->hasOwnMaterial());
}

TEST_F(BlobShadowTest, ShadowTurnsTransparentWithoutGroundBelow) {
    caster.transform().SetPosition({0, 2, 0});
    world.StepFrames(1, kFrame);
    // Height 2 is a third of the fade: alpha goes from 0.8 to 0.8 - 0.7 / 3, about 0.567. This
    // proves the shadow was visible before the ground is taken away.
    ExpectColor(ShadowColor(), Color::Lerp(kBase, kHigh, 2.0f / 6));
    const Vec3 before = shadow.transform().localScale();

    // Off the ground's edge, and then above a layer that is not ground.
    caster.transform().SetPosition({100, 2, 0});
    world.StepFrames(1, kFrame);
    ExpectColor(ShadowColor(), Color{0, 0, 0, 0});
    // Without ground only the colour changes; the scale of the last hit stays.
    EXPECT_EQ(shadow.transform().localScale(), before);

    // Back over the same box, so the changed mask is the only reason for finding no ground.
    caster.transform().SetPosition({0, 2, 0});
    controller->layerMask = physics3d::LayerMask::Of(physics3d::layers::kDefault);
    world.StepFrames(1, kFrame);
    ExpectColor(ShadowColor(), Color{0, 0, 0, 0});
}

TEST_F(BlobShadowTest, ShadowLiesFlatOnSlopedGround) {
    ground.transform().SetEulerAngles({0, 0, 30});
    caster.transform().SetPosition({0, 3, 0});
    world.StepFrames(2, kFrame);
    const Vec3 up = shadow.transform().up();
    // For a tilt of 30 degrees about z this is (-0.5, 0.866, 0), the direction the shadow's up
    // axis must take.
    const Vec3 normal = engine::Quat::Euler(0, 0, 30) * Vec3::Up();
    EXPECT_NEAR(up.x, normal.x, kTolerance);
    EXPECT_NEAR(up.y, normal.y, kTolerance);
    EXPECT_NEAR(up.z, normal.z, kTolerance);
}

// ---- CameraShakeEnforcer ----

// A virtual camera with a noise stage at rest, and the enforcer on the same object.
class CameraShakeTest : public ::testing::Test {
protected:
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    SceneObject& object = world.CreateObject("ShakeCam");
    camera::VirtualCamera& vcam = object.AddComponent<camera::VirtualCamera>();
    camera::CameraNoise& noise = object.AddComponent<camera::CameraNoise>();
    CameraShakeEnforcer& shake = object.AddComponent<CameraShakeEnforcer>();

    CameraShakeTest() {
        // At rest the gain is 0, so any other value comes from a shake.
        noise.amplitudeGain = 0;
        // Runs by hand once all three components are on the object; the fixture never sets m_vCam
        // itself.
        shake.OnValidate();
    }
};

struct ShakeCase {
    const char* name;
    bool useDefaults;  // ShakeCamera() with f_intensity 2 and f_time 0.2
    float intensity;
    float time;
    int shakingAfter;  // frames of 0.02 s after which the gain still holds
    int stillAfter;    // frames after which it is back to 0
};

TEST_F(CameraShakeTest, ShakeHoldsTheGainForItsTimeThenStops) {
    // The checks sit one frame either side of the end, so rounding on the exact frame cannot
    // decide them: 0.2 s is 10 frames, checked at 9 and 11, and 0.5 s is 25, checked at 24 and 26.
    const ShakeCase cases[] = {
        {"defaults", true, 0, 0, 9, 11},
        {"given", false, 5, 0.5f, 24, 26},
    };
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float gain = c.useDefaults ? shake.f_intensity : c.intensity;
        if (c.useDefaults)
            shake.ShakeCamera();
        else
            shake.ShakeCamera(c.intensity, c.time);
        // The gain is set by the call itself, before a frame is stepped.
        EXPECT_FLOAT_EQ(noise.amplitudeGain, gain);
        world.StepFrames(c.shakingAfter, kFrame);
        EXPECT_FLOAT_EQ(noise.amplitudeGain, gain);
        EXPECT_GT(shake.shaketimer, 0);
        // Stepping goes on from the earlier check, so only the difference is added: 11 - 9 = 2
        // frames.
        world.StepFrames(c.stillAfter - c.shakingAfter, kFrame);
        EXPECT_FLOAT_EQ(noise.amplitudeGain, 0);
        EXPECT_LE(shake.shaketimer, 0);
    }
}

TEST_F(CameraShakeTest, ShakeDuringAShakeStartsOverWithTheNewValues) {
    shake.ShakeCamera();
    world.StepFrames(5, kFrame);
    shake.ShakeCamera(4, 0.3f);
    // The time is replaced, not added: 0.1 s of the first shake was left, and a sum would give
    // 0.4.
    EXPECT_FLOAT_EQ(shake.shaketimer, 0.3f);
    // Past the end of the first shake, within the second.
    world.StepFrames(12, kFrame);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 4);
    world.StepFrames(4, kFrame);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 0);
}

TEST_F(CameraShakeTest, ValidateKeepsAChosenCameraAndShakeWithoutNoiseIsRefused) {
    SceneObject& other = world.CreateObject("Other");
    // This object has no noise stage, so the shake is refused although the camera itself is valid.
    auto& plain = other.AddComponent<camera::VirtualCamera>();
    shake.m_vCam = &plain;
    shake.OnValidate();
    EXPECT_EQ(shake.m_vCam.Get(), &plain);

    // The capture has to exist before the call whose message it is to catch.
    engine::LogCapture logs(world.log);
    shake.ShakeCamera();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "noise stage"));
    EXPECT_FLOAT_EQ(shake.shaketimer, 0);
    // The noise on the enforcer's own object stays at rest: a refused shake does not fall back to
    // it.
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 0);
}

// ---- SoloVirtualCameraController ----

// Two virtual cameras; the controller's has the lower priority, so it is live only as solo.
struct SoloScene {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    camera::CameraRig& rig = world.Service<camera::CameraRig>();
    camera::VirtualCamera& high = world.CreateObject("High").AddComponent<camera::VirtualCamera>();
    SceneObject& object = world.CreateObject("Close");
    camera::VirtualCamera& close = object.AddComponent<camera::VirtualCamera>();
    SoloVirtualCameraController& solo = object.AddComponent<SoloVirtualCameraController>();

    SoloScene() {
        high.priority = 20;
        close.priority = 1;
        solo.virtualCamera = &close;
    }
};

// The scene is a plain struct so that the table test below can build a new one for each case as
// well.
class SoloCameraTest : public ::testing::Test, protected SoloScene {};

TEST_F(SoloCameraTest, SoloMakesTheCameraLiveWhateverThePriorities) {
    // Confirms that priority alone picks the other camera, so the change below is due to the solo.
    EXPECT_EQ(rig.FindLiveCamera(), &high);
    solo.SetVirtualCameraAsSolo();
    EXPECT_EQ(rig.soloCamera(), &close);
    EXPECT_EQ(rig.FindLiveCamera(), &close);
}

struct SoloEndCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to; the scene is therefore
    // handed in as an argument.
    void (*end)(SoloScene&);
};

TEST(SoloCameraEnd, SoloEndsOnOffDisableAndDestroy) {
    const SoloEndCase cases[] = {
        {"off", [](SoloScene& t) { t.solo.SetVirtualCameraAsSoloOff(); }},
        {"disabled", [](SoloScene& t) { t.solo.SetEnabled(false); }},
        {"object inactive", [](SoloScene& t) { t.object.SetActive(false); }},
        {"destroyed", [](SoloScene& t) { t.world.Destroy(t.solo); }},
    };
    for (const SoloEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case, as the endings disable or destroy parts of it.
        SoloScene scene;
        scene.solo.SetVirtualCameraAsSolo();
        c.end(scene);
        scene.world.StepFrames(1, kFrame);
        EXPECT_EQ(scene.rig.soloCamera(), nullptr);
        EXPECT_EQ(scene.rig.FindLiveCamera(), &scene.high);
    }
}

TEST_F(SoloCameraTest, SoloWithoutACameraIsRefusedAndKeepsTheRigAsItWas) {
    SoloVirtualCameraController& other =
        world.CreateObject("Empty").AddComponent<SoloVirtualCameraController>();
    // A solo is set first, so the test can tell a refusal that changes nothing from one that
    // clears the rig.
    solo.SetVirtualCameraAsSolo();
    engine::LogCapture logs(world.log);
    other.SetVirtualCameraAsSolo();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "no virtual camera"));
    EXPECT_EQ(rig.soloCamera(), &close);
}

// ---- CameraFinder ----

class CameraFinderTest : public ::testing::Test {
protected:
    engine::World world{engine::WorldDesc{.consoleLog = false}};

    camera::Camera& MakeCamera(const char* name, const char* tag) {
        SceneObject& o = world.CreateObject(name);
        o.SetTag(tag);
        return o.AddComponent<camera::Camera>();
    }
};

TEST_F(CameraFinderTest, GetCameraTakesTheFirstEnabledTaggedCameraElseTheMainOne) {
    camera::Camera& main = MakeCamera("Main", "MainCamera");
    camera::Camera& first = MakeCamera("UI1", "UICamera");
    camera::Camera& second = MakeCamera("UI2", "UICamera");
    EXPECT_EQ(CameraFinder::GetCamera(world, "UICamera"), &first);
    first.SetEnabled(false);
    EXPECT_EQ(CameraFinder::GetCamera(world, "UICamera"), &second);
    // Here the camera is still enabled but its object is not, which rules it out just the same.
    second.gameObject().SetActive(false);
    EXPECT_EQ(CameraFinder::GetCamera(world, "UICamera"), &main);
    // The overload without a world finds one by itself; no camera has this tag, so the main one is
    // the answer.
    EXPECT_EQ(CameraFinder::GetCamera("Overlay"), &main);
    main.SetEnabled(false);
    // The fallback must be enabled as well, otherwise the result is null.
    EXPECT_EQ(CameraFinder::GetCamera(world, "UICamera"), nullptr);
}

TEST_F(CameraFinderTest, UICameraIsKeptUntilItIsDestroyed) {
    camera::Camera& ui = MakeCamera("UI", "UICamera");
    // The first call fills the kept camera, and the later ones depend on it.
    EXPECT_EQ(CameraFinder::UICamera(), &ui);
    // Kept even while another one comes first now.
    ui.SetEnabled(false);
    camera::Camera& next = MakeCamera("UI2", "UICamera");
    // GetCamera would pass over the disabled camera; the kept one is returned without that check.
    EXPECT_EQ(CameraFinder::UICamera(world), &ui);
    world.Destroy(ui.gameObject());
    // After this frame the kept camera is gone, and the next call searches again.
    world.StepFrames(1, kFrame);
    EXPECT_EQ(CameraFinder::UICamera(world), &next);
}

TEST_F(CameraFinderTest, WithoutAUICameraTheMainCameraIsUsedAndKept) {
    camera::Camera& main = MakeCamera("Main", "MainCamera");
    EXPECT_EQ(CameraFinder::UICamera(world), &main);
    // Added after the fallback was kept, so it goes unnoticed even though its tag matches.
    MakeCamera("UI", "UICamera");
    EXPECT_EQ(CameraFinder::UICamera(world), &main);
}

TEST_F(CameraFinderTest, ANewWorldStartsWithoutAKeptCamera) {
    camera::Camera& main = MakeCamera("Main", "MainCamera");
    EXPECT_EQ(CameraFinder::UICamera(world), &main);
    // The first world is still alive here, so the kept camera is given up because the world
    // differs and not because it was destroyed. The new world has no cameras, hence null.
    engine::World fresh{engine::WorldDesc{.consoleLog = false}};
    EXPECT_EQ(CameraFinder::UICamera(fresh), nullptr);
}

}  // namespace
}  // namespace breakroom::game

// The camera kinds as content names them: a camera rig written in a scene builds cameras,
// virtual cameras and their helpers with the fields given; a mistyped field names the
// nearest one.

#include "platform/camera/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::camera {
namespace {

using content::testing::ContentTest;
using content::testing::On;

class CameraContentKinds : public ContentTest {
protected:
    // Scenes name component kinds as strings, so the kinds are registered here, before a test body
    // loads its first scene.
    CameraContentKinds() { RegisterCameraContentKinds(world); }
};

TEST_F(CameraContentKinds, ASceneSetsTheFieldsOfEveryKind) {
    // One scene covers the ways a field can be written: plain numbers and flags, enum values by
    // name, a colour as hex text, vectors as arrays, nested structs, a list of structs, and other
    // objects by name. A failed load ends the test here and prints the collected errors, because
    // the checks below need the objects to exist.
    ASSERT_NE(LoadScene(R"({"name": "Court", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [
        {"kind": "Camera", "fields": {"orthographic": true, "orthographicSize": 7, "farClipPlane": 50,
                                      "clearFlags": "SolidColor", "backgroundColor": "#102030"}},
        {"kind": "CameraBrain", "fields": {"defaultBlend": {"style": "Linear", "time": 0.5},
                                           "ignoreTimeScale": true}}]},
      {"name": "Ball"}, {"name": "Player"},
      {"name": "Group", "components": [{"kind": "CameraTargetGroup", "fields": {
        "targets": [{"target": "Ball", "weight": 2}, {"target": "Player", "radius": 3}]}}]},
      {"name": "Follow Cam", "components": [
        {"kind": "VirtualCamera", "fields": {"priority": 20, "follow": "Ball", "lookAt": "Group",
                                             "followOffset": [0, 2, -6], "followDamping": 0.3,
                                             "lens": {"fieldOfView": 40}}},
        {"kind": "CameraComposer", "fields": {"screenPosition": [0.5, 0.3]}},
        {"kind": "CameraNoise", "fields": {"amplitudeGain": 0.5, "positionAmplitude": [0.1, 0.1, 0],
                                           "frequency": 4}}]},
      {"name": "Bump", "components": [{"kind": "CameraImpulseSource", "fields": {
        "impulseDefinition": {"duration": 0.5, "frequency": 20}, "defaultVelocity": [1, 0, 0]}}]}
    ]})"),
              nullptr)
        << Errors();

    auto& cam = On<Camera>(world, "Main Camera");
    EXPECT_TRUE(cam.orthographic);
    EXPECT_EQ(cam.orthographicSize, 7);
    EXPECT_EQ(cam.farClipPlane, 50);
    EXPECT_EQ(cam.clearFlags, CameraClearFlags::SolidColor);
    // "#102030" holds one byte per channel, so green is 0x20, or 32 / 255, about 0.125. The small
    // tolerance allows for rounding in the conversion.
    EXPECT_NEAR(cam.backgroundColor.g, 0x20 / 255.0f, 1e-6);
    auto& brain = On<CameraBrain>(world, "Main Camera");
    EXPECT_EQ(brain.defaultBlend.style, BlendStyle::Linear);
    EXPECT_EQ(brain.defaultBlend.time, 0.5f);
    EXPECT_TRUE(brain.ignoreTimeScale);

    auto& group = On<CameraTargetGroup>(world, "Group");
    // Must hold before the entries are indexed, so a wrong count ends the test.
    ASSERT_EQ(group.targets.size(), 2u);
    // The name in the scene has become a reference to the very object that FindObject returns.
    EXPECT_EQ(group.targets[0].target.Get(), world.FindObject("Ball"));
    EXPECT_EQ(group.targets[0].weight, 2);
    EXPECT_EQ(group.targets[1].target.Get(), world.FindObject("Player"));
    EXPECT_EQ(group.targets[1].radius, 3);

    auto& vcam = On<VirtualCamera>(world, "Follow Cam");
    EXPECT_EQ(vcam.priority, 20);
    EXPECT_EQ(vcam.follow.Get(), world.FindObject("Ball"));
    EXPECT_EQ(vcam.lookAt.Get(), world.FindObject("Group"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(vcam.followOffset, (Vec3{0, 2, -6}));
    EXPECT_EQ(vcam.followDamping, 0.3f);
    EXPECT_EQ(vcam.lens.fieldOfView, 40);
    EXPECT_EQ(vcam.lens.farClipPlane, 1000);  // left out: the default
    EXPECT_EQ(On<CameraComposer>(world, "Follow Cam").screenPosition, (Vec2{0.5f, 0.3f}));
    // The noise, the composer and the virtual camera sit on one object, so each is looked up there
    // by its type.
    auto& noise = On<CameraNoise>(world, "Follow Cam");
    EXPECT_EQ(noise.amplitudeGain, 0.5f);
    EXPECT_EQ(noise.positionAmplitude, (Vec3{0.1f, 0.1f, 0}));
    EXPECT_EQ(noise.frequency, 4);

    auto& bump = On<CameraImpulseSource>(world, "Bump");
    // Fields of a nested struct are set one by one, as with the lens above.
    EXPECT_EQ(bump.impulseDefinition.duration, 0.5f);
    EXPECT_EQ(bump.impulseDefinition.frequency, 20);
    EXPECT_EQ(bump.defaultVelocity, (Vec3{1, 0, 0}));
}

TEST_F(CameraContentKinds, MistypedFieldsNameTheNearestOne) {
    // Holds two typos at different depths, one in the component's own fields and one inside its
    // lens. Both must be reported from a single load, so reading has to go on after the first
    // mistake.
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [{"name": "Cam", "components": [
        {"kind": "VirtualCamera", "fields": {"priorty": 2, "lens": {"fieldOfVeiw": 30}}}]}]})"));
    // The path leads to the exact spot: first object, first component, its fields, then the key as
    // it was typed.
    EXPECT_TRUE(report.Contains(
        R"(/objects/0/components/0/fields/priorty: VirtualCamera has no field "priorty" (did you mean "priority"?))"))
        << Errors();
    // For a nested field the path grows by "lens", and the message names the struct, LensSettings,
    // instead of the component. The suggestion therefore comes from the lens's own fields.
    EXPECT_TRUE(report.Contains(
        R"(/objects/0/components/0/fields/lens/fieldOfVeiw: LensSettings has no field "fieldOfVeiw" (did you mean "fieldOfView"?))"))
        << Errors();
}

}  // namespace
}  // namespace breakroom::platform::camera

/*
 * Ties the camera types to the names that content uses for them. The Describe overloads, told
 * apart by their builder's type argument, pair strings with enum values, fields and operations,
 * and RegisterCameraContentKinds registers the component types by name. The strings are
 * independent of the C++ identifiers: renaming a member leaves its content name alone, while
 * editing a string changes the name content has to use.
 */
#include "platform/camera/ContentKinds.h"

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::camera {

using content::EnumBuilder;
using content::TypeBuilder;

// An enumerator added to CameraClearFlags needs its own entry here to have a content name; the
// same goes for the enums below.
void Describe(EnumBuilder<CameraClearFlags>& b) {
    b.Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
}

void Describe(EnumBuilder<RenderingPath>& b) {
    b.Value("UseDefault", RenderingPath::UseDefault)
        .Value("Forward", RenderingPath::Forward)
        .Value("Deferred", RenderingPath::Deferred)
        .Value("VertexLit", RenderingPath::VertexLit);
}

void Describe(EnumBuilder<BlendStyle>& b) {
    b.Value("Cut", BlendStyle::Cut)
        .Value("EaseInOut", BlendStyle::EaseInOut)
        .Value("EaseIn", BlendStyle::EaseIn)
        .Value("EaseOut", BlendStyle::EaseOut)
        .Value("HardIn", BlendStyle::HardIn)
        .Value("HardOut", BlendStyle::HardOut)
        .Value("Linear", BlendStyle::Linear);
}

// Plain structs name themselves through Name, while components get their names at registration.
// This one is the type of VirtualCamera's lens field.
void Describe(TypeBuilder<LensSettings>& b) {
    b.Name("LensSettings")
        .Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("orthographicSize", &LensSettings::orthographicSize)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
}

// The target is a reference to a scene object, not to a transform; AddMember stores the same
// thing.
void Describe(TypeBuilder<TargetGroupMember>& b) {
    b.Name("TargetGroupMember")
        .Field("target", &TargetGroupMember::target)
        .Field("weight", &TargetGroupMember::weight)
        .Field("radius", &TargetGroupMember::radius);
}

// The values reach the rig unchanged, where a duration of 0 or less means no shake and a
// dissipationDistance of 0 or less means no falloff.
void Describe(TypeBuilder<ImpulseDefinition>& b) {
    b.Name("ImpulseDefinition")
        .Field("amplitudeGain", &ImpulseDefinition::amplitudeGain)
        .Field("frequency", &ImpulseDefinition::frequency)
        .Field("duration", &ImpulseDefinition::duration)
        .Field("dissipationDistance", &ImpulseDefinition::dissipationDistance);
}

void Describe(TypeBuilder<BlendDefinition>& b) {
    b.Name("BlendDefinition")
        .Field("style", &BlendDefinition::style)
        .Field("time", &BlendDefinition::time);
}

// On an object with a CameraBrain, the field of view, orthographic size and clip planes set here
// last only until the brain first shows a virtual camera, whose lens replaces them. The
// orthographic flag is read by the brain and not overwritten.
void Describe(TypeBuilder<Camera>& b) {
    // The viewport rectangle and the culling mask have no content field type yet.
    b.Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("renderingPath", &Camera::renderingPath);
}

// SetPriority leaves the enable order alone: a camera raised to the same priority as another still
// loses the tie if it was enabled earlier.
void Describe(TypeBuilder<VirtualCamera>& b) {
    b.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("followDamping", &VirtualCamera::followDamping)
        .Field("lens", &VirtualCamera::lens)
        .Operation<std::int32_t>("SetPriority",
                                 [](VirtualCamera& c, std::int32_t p) { c.priority = p; });
}

void Describe(TypeBuilder<CameraComposer>& b) {
    b.Field("screenPosition", &CameraComposer::screenPosition);
}

// SetAmplitudeGain replaces the gain rather than scaling it. At 0 both offsets are zero, but
// Advance still moves the shake time on, so raising the gain again does not restart the shake.
void Describe(TypeBuilder<CameraNoise>& b) {
    // The seed (an unsigned number) has no content field type yet.
    b.Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("positionAmplitude", &CameraNoise::positionAmplitude)
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
        .Field("frequency", &CameraNoise::frequency)
        .Operation<float>("SetAmplitudeGain", [](CameraNoise& n, float g) { n.amplitudeGain = g; });
}

// Filling the list as a field bypasses AddMember and its duplicate check. An object listed twice
// pulls the centre with both weights, and RemoveMember takes out only the first entry.
void Describe(TypeBuilder<CameraTargetGroup>& b) {
    b.Field("targets", &CameraTargetGroup::targets);
}

// GenerateImpulse is overloaded, so lambdas choose the version and the one with a force gets a
// name of its own. GenerateImpulseWithVelocity has a single form and can be passed as a member
// pointer.
void Describe(TypeBuilder<CameraImpulseSource>& b) {
    b.Field("impulseDefinition", &CameraImpulseSource::impulseDefinition)
        .Field("defaultVelocity", &CameraImpulseSource::defaultVelocity)
        .Operation("GenerateImpulse", [](CameraImpulseSource& s) { s.GenerateImpulse(); })
        .Operation<float>("GenerateImpulseWithForce",
                          [](CameraImpulseSource& s, float force) { s.GenerateImpulse(force); })
        .Operation("GenerateImpulseWithVelocity",
                   &CameraImpulseSource::GenerateImpulseWithVelocity);
}

// Only the settings are described; the live camera, blend progress and shown pose are running
// state that ManualUpdate builds up.
void Describe(TypeBuilder<CameraBrain>& b) {
    b.Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

void Describe(TypeBuilder<OrthographicFit>& b) {
    b.Field("width", &OrthographicFit::width).Field("height", &OrthographicFit::height);
}

// The structs described above are left out because they are not components; they appear only as
// the types of component fields.
void RegisterCameraContentKinds(engine::World& world) {
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterComponent<Camera>("Camera");
    kinds.RegisterComponent<OrthographicFit>("OrthographicFit");
    kinds.RegisterComponent<VirtualCamera>("VirtualCamera");
    kinds.RegisterComponent<CameraComposer>("CameraComposer");
    kinds.RegisterComponent<CameraNoise>("CameraNoise");
    kinds.RegisterComponent<CameraTargetGroup>("CameraTargetGroup");
    kinds.RegisterComponent<CameraImpulseSource>("CameraImpulseSource");
    kinds.RegisterComponent<CameraBrain>("CameraBrain");
}

}  // namespace breakroom::platform::camera

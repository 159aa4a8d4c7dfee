#pragma once
// VirtualCamera: one way of filming the scene, kept by the camera rig. It does not draw; each
// frame it works out the pose it wants (CameraState) and the brain on the real camera shows the
// live virtual camera, the one with the highest priority (or the rig's solo camera), blending
// when the live one changes.
//
// The pose, each frame:
//   position  with a follow target: the target's position plus followOffset (world axes),
//             eased by followDamping; without one: the virtual camera's own position
//   rotation  with a look-at target: turned so the target appears at the composer's screen
//             position (the centre without a CameraComposer); without one: its own rotation
//   lens      `lens`
//   noise     a CameraNoise on the same object adds its shake on top
// The virtual camera's transform is moved to the pose before noise, so other code (and its own
// damping) can read where it stands.

#include <cstdint>

#include "platform/camera/CameraState.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

class CameraComposer;
class CameraNoise;
class CameraRig;

class VirtualCamera : public engine::Component {
public:
    // Among the enabled virtual cameras the highest priority is live; on a tie the one
    // enabled most recently.
    int priority = 10;
    engine::Ref<engine::SceneObject> follow;
    engine::Ref<engine::SceneObject> lookAt;
    // Metres from the follow target to the camera, along the world's axes.
    engine::Vec3 followOffset{0, 0, -10};
    // Time constant, seconds, with which the camera catches up with its follow target;
    // 0 keeps it exactly at the offset.
    float followDamping = 0;
    LensSettings lens;

    // The aim and noise stages on this object, or nullptr when it has none.
    CameraComposer* composer() const;
    CameraNoise* noise() const;

    // The pose worked out in the latest rig update (with noise).
    const CameraState& state() const { return _state; }

    // Works out this frame's pose for a real camera of the given aspect and projection.
    // The rig calls this once a frame for every enabled virtual camera.
    void UpdateState(float deltaTime, float aspect, bool orthographic);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;

    CameraState _state;
    bool _hasState = false;
    // When it was last enabled, for breaking priority ties.
    std::uint64_t _enableOrder = 0;
};

// The rotation that looks from `eye` at `target` so that the target appears at
// `screenPosition` (viewport fractions) of a perspective view with the vertical field of view
// (degrees) and aspect given. The camera keeps the world's up axis up (no roll).
engine::Quat AimAt(engine::Vec3 eye, engine::Vec3 target, engine::Vec2 screenPosition,
                   float fieldOfView, float aspect);

}  // namespace breakroom::platform::camera

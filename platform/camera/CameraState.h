#pragma once
// What a virtual camera asks of the real camera in one frame: where it stands, which way it
// looks and its lens. The brain blends these between virtual cameras and writes the result
// to the real camera.

#include "platform/engine/Math.h"

namespace breakroom::platform::camera {

// The lens of a virtual camera; the brain copies it onto the real camera.
struct LensSettings {
    // Vertical field of view, degrees, for a perspective camera.
    float fieldOfView = 60;
    // Half the view height, metres, for an orthographic camera.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
        using engine::math::LerpUnclamped;
        return {LerpUnclamped(a.fieldOfView, b.fieldOfView, t),
                LerpUnclamped(a.orthographicSize, b.orthographicSize, t),
                LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t),
                LerpUnclamped(a.farClipPlane, b.farClipPlane, t)};
    }
};

struct CameraState {
    engine::Vec3 position;
    engine::Quat rotation;
    LensSettings lens;

    // The state t of the way from a to b (t in 0..1): positions and lenses linearly,
    // rotations along the shorter arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {engine::Vec3::Lerp(a.position, b.position, t),
                engine::Quat::Slerp(a.rotation, b.rotation, t),
                LensSettings::Lerp(a.lens, b.lens, t)};
    }
};

}  // namespace breakroom::platform::camera

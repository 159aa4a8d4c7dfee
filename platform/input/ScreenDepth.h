#pragma once
// ScreenDepth: how a screen point becomes a world point, as a field of components that turn
// touches into positions in the world. The point lands `distance` metres in front of the
// camera (measured along the camera's forward axis, so a drag across the screen stays in one
// plane facing the camera).

#include <optional>

#include "platform/camera/Camera.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::input {

struct ScreenDepth {
    // Metres in front of the camera.
    float distance = 10;
    // The camera to look through; empty for the world's main camera.
    engine::Ref<camera::Camera> camera;

    // The world point under `screenPoint`, or nullopt when there is no camera to look through
    // (logged once per ScreenDepth).
    std::optional<engine::Vec3> Convert(engine::World& world, engine::Vec2 screenPoint) const;

    // Run-time state (public so that the struct can be built with designated initializers).
    mutable bool _reportedNoCamera = false;
};

}  // namespace breakroom::platform::input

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

// The world point under `screenPoint` at the depth `worldPoint` has for the camera (`camera`, or
// the world's main camera when null): on the plane facing the camera through that point, so a
// 2D object dragged by the finger stays at its own depth. nullopt when there is no camera.
std::optional<engine::Vec3> ScreenToWorldAtDepthOf(engine::World& world, engine::Vec2 screenPoint,
                                                   engine::Vec3 worldPoint,
                                                   const camera::Camera* camera = nullptr);

}  // namespace breakroom::platform::input

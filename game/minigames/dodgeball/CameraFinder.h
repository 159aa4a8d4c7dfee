#pragma once
// CameraFinder: finds the camera that draws the interface. The camera tagged "UICamera" is
// looked up once and kept until it is destroyed; a scene without one uses its main camera
// (and keeps that). The functions without a world use the world running on this thread.

#include <string_view>

#include "platform/engine/ClassState.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::camera {
class Camera;
}  // namespace breakroom::platform::camera

namespace breakroom::platform::engine {
class World;
}  // namespace breakroom::platform::engine

namespace breakroom::game {

class CameraFinder {
public:
    static constexpr std::string_view kUICameraTag = "UICamera";

    // The kept interface camera, looked up again when there is none or it was destroyed.
    // nullptr when the world has no camera for it at all.
    static platform::camera::Camera* UICamera(platform::engine::World& world);
    static platform::camera::Camera* UICamera();

    // The first enabled camera tagged `tag`, else the main camera, else nullptr.
    static platform::camera::Camera* GetCamera(platform::engine::World& world,
                                               std::string_view tag);
    static platform::camera::Camera* GetCamera(std::string_view tag);

private:
    static inline platform::engine::Ref<platform::camera::Camera> _uiCamera;
    static inline platform::engine::ClassStateReset _reset{[] { _uiCamera = nullptr; }};
};

}  // namespace breakroom::game

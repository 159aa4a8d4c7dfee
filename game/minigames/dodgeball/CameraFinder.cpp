/*
 * Finds cameras by tag, falling back to the main camera when no enabled one matches. The overloads
 * without a world use the current one and return nullptr if there is none.
 */
#include "game/minigames/dodgeball/CameraFinder.h"

#include "platform/camera/Camera.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::camera::Camera;
using platform::engine::World;

Camera* CameraFinder::UICamera(World& world) {
    // Searches again whenever the kept reference is empty; a fallback camera is kept too.
    if (!_uiCamera)
        _uiCamera = GetCamera(world, kUICameraTag);
    return _uiCamera.Get();
}

Camera* CameraFinder::UICamera() {
    World* world = World::Current();
    return world ? UICamera(*world) : nullptr;
}

Camera* CameraFinder::GetCamera(World& world, std::string_view tag) {
    if (Camera* camera = Camera::FindEnabledWithTag(world, tag))
        return camera;
    return Camera::main(world);
}

Camera* CameraFinder::GetCamera(std::string_view tag) {
    World* world = World::Current();
    return world ? GetCamera(*world, tag) : nullptr;
}

}  // namespace breakroom::game

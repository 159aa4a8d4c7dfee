#pragma once
// What the interface elements that sit over objects of the 3D world share: the canvas they are
// placed on and the camera that sees the world.
//
// RootCanvasOf is the outermost canvas above an element (an interface under a minigame's level
// object is still placed on its screen canvas, not on the level's root); without any canvas, the
// topmost interface object above it. MainCameraLookup keeps the main camera once found and looks
// it up again when that one has gone (a scene change takes it along).

#include "platform/camera/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace breakroom::game {

platform::engine::SceneObject* RootCanvasOf(platform::engine::SceneObject& element);

class MainCameraLookup {
public:
    platform::camera::Camera* Get(platform::engine::World& world) {
        if (!_camera)
            _camera = platform::engine::Ref<platform::camera::Camera>(
                platform::camera::Camera::main(world));
        return _camera.Get();
    }

private:
    platform::engine::Ref<platform::camera::Camera> _camera;
};

// Places `rect` over `worldPosition` as `camera` sees it, on the canvas `root` (a screen canvas
// counts at the screen's size in canvas units). Nothing when one of them is missing.
void PlaceOverWorldPoint(platform::engine::RectTransform* rect,
                         platform::engine::Vec3 worldPosition,
                         const platform::camera::Camera* camera,
                         platform::engine::SceneObject* root);

}  // namespace breakroom::game

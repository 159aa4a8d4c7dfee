#pragma once
// ImageAtWorldPosition: a marker picture pinned over an object of the 3D world. Setup gives it
// its picture, colour and target and places it; after each frame's updates it follows the
// target. A marker is released by deactivating its object: the callback given to Setup runs
// then, once. A marker whose target is destroyed releases itself.

#include <functional>

#include "game/ui/widgets/WorldPlacement.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

class ImageAtWorldPosition : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::Image> image;  // this object's if unset

    void Setup(platform::ui::Sprite* sprite, platform::engine::Color color,
               platform::engine::SceneObject* target, std::function<void()> onDisabled);

    platform::camera::Camera* TargetCamera() { return _targetCamera.Get(world()); }
    platform::engine::SceneObject* target() const { return _target.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Place();

    MainCameraLookup _targetCamera;
    platform::engine::Ref<platform::engine::SceneObject> _canvasRectTransform;
    platform::engine::Ref<platform::engine::SceneObject> _target;
    std::function<void()> _onDisabled;
    bool _hadTarget = false;
};

}  // namespace breakroom::game

/*
 * Keeps a UI image over a world object by working out its place again after each frame's updates,
 * and turns its own object off once that target is destroyed. Turning the object off, from here or
 * from outside, is the one release path: OnDisable then runs the stored callback.
 */
#include "game/ui/overlays/ImageAtWorldPosition.h"

#include <utility>

namespace breakroom::game {

namespace engine = platform::engine;

void ImageAtWorldPosition::Awake() {
    if (!image)
        image = engine::Ref<platform::ui::Image>(GetComponent<platform::ui::Image>());
    _canvasRectTransform = engine::Ref<engine::SceneObject>(RootCanvasOf(gameObject()));
}

void ImageAtWorldPosition::Setup(platform::ui::Sprite* sprite, engine::Color color,
                                 engine::SceneObject* target, std::function<void()> onDisabled) {
    if (auto* img = image.Get()) {
        img->sprite = engine::Ref<platform::ui::Sprite>(sprite);
        img->color = color;
    }
    _target = engine::Ref<engine::SceneObject>(target);
    // Kept apart from the reference, so LateUpdate can tell a target that was destroyed from one
    // that was never given.
    _hadTarget = target != nullptr;
    Place();
    _onDisabled = std::move(onDisabled);
}

void ImageAtWorldPosition::Place() {
    engine::SceneObject* target = _target.Get();
    if (!target)
        return;
    if (!_canvasRectTransform)
        _canvasRectTransform = engine::Ref<engine::SceneObject>(RootCanvasOf(gameObject()));
    PlaceOverWorldPoint(gameObject().rectTransform(), target->transform().position(),
                        TargetCamera(), _canvasRectTransform.Get());
}

void ImageAtWorldPosition::LateUpdate() {
    if (_hadTarget && !_target) {
        _hadTarget = false;
        gameObject().SetActive(false);
        return;
    }
    Place();
}

void ImageAtWorldPosition::OnDisable() {
    _hadTarget = false;
    // Moved out before it runs, so a second disable finds nothing left to call.
    if (auto done = std::exchange(_onDisabled, nullptr))
        done();
}

}  // namespace breakroom::game

/*
 * Lends markers from a queue and gets them back through the callback given to Setup, which a
 * marker runs when its object is disabled. Initialize fills the queue, and a request that finds it
 * empty adds one more marker.
 */
#include "game/ui/overlays/WindowUISprites.h"

#include "platform/engine/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenShortcuts.h"

namespace breakroom::game {

namespace engine = platform::engine;
namespace tween = platform::tween;

namespace {
constexpr float kPulseScale = 1.5f;
}

void WindowUISprites::Awake() {
    world().Service<tween::TweenRunner>().Init();
}

void WindowUISprites::Initialize() {
    WindowBase::Initialize();
    PopulatePool();
}

void WindowUISprites::PopulatePool() {
    for (int i = 0; i < minSprites; ++i) {
        if (!InstantiateImage())
            return;
    }
}

ImageAtWorldPosition* WindowUISprites::InstantiateImage() {
    return _spritesQueue.Create(world(), imageSprite.Get(), gameObject(), "WindowUISprites");
}

engine::SceneObject* WindowUISprites::AddImageAtWorldPosition(platform::ui::Sprite* sprite,
                                                              engine::Color color,
                                                              engine::SceneObject* target,
                                                              bool canTween) {
    ImageAtWorldPosition* marker = _spritesQueue.Take();
    // A new marker is put in the queue by its creation, so it is taken from there like the others.
    if (!marker && InstantiateImage())
        marker = _spritesQueue.Take();
    if (!marker)
        return nullptr;
    engine::SceneObject& object = marker->gameObject();
    // Switched on before Setup, which needs the image that Awake looks up when none is set.
    object.SetActive(true);
    tween::Tween pulse;
    // With -1 loops the pulse does not end by itself; the release callback below has to kill it.
    if (canTween)
        pulse = tween::Scale(object.transform(), kPulseScale, tweenDuration)
                    .SetEase(tween::Ease::InOutQuad)
                    .SetLoops(-1, tween::LoopType::Yoyo);
    marker->Setup(sprite, color, target,
                  [window = engine::Ref<WindowUISprites>(this),
                   self = engine::Ref<ImageAtWorldPosition>(marker), pulse, canTween]() mutable {
                      // The pulse can be stopped anywhere between 1 and 1.5, so the scale is reset
                      // before the marker goes back to the queue for its next user.
                      if (canTween) {
                          pulse.Kill();
                          if (auto* m = self.Get())
                              m->transform().SetLocalScale(engine::Vec3::One());
                      }
                      if (window && self)
                          window->_spritesQueue.Return(*self);
                  });
    return &object;
}

}  // namespace breakroom::game

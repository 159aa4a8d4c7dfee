#pragma once
// WindowUISprites: the window that keeps a pool of markers pinned over world objects (copies
// of `imageSprite` under the window). AddImageAtWorldPosition shows the front idle marker over
// its target, pulsing (a scale to 1.5 and back, forever) unless asked not to, and returns its
// object; deactivating that object releases the marker: the pulse stops, the scale is back at
// 1 and the marker waits in the queue again, once.

#include <cstddef>

#include "game/ui/overlays/ImageAtWorldPosition.h"
#include "game/ui/widgets/ElementQueue.h"
#include "game/ui/windows/WindowBase.h"
#include "platform/engine/Resources.h"

namespace breakroom::game {

class WindowUISprites : public WindowBase {
public:
    int minSprites = 2;
    platform::engine::Ref<platform::engine::ObjectTemplate> imageSprite;
    float tweenDuration = 0.83f;

    void Initialize() override;
    void PopulatePool();
    ImageAtWorldPosition* InstantiateImage();
    // nullptr (logged) when no marker can be made.
    platform::engine::SceneObject* AddImageAtWorldPosition(platform::ui::Sprite* sprite,
                                                           platform::engine::Color color,
                                                           platform::engine::SceneObject* target) {
        return AddImageAtWorldPosition(sprite, color, target, true);
    }
    platform::engine::SceneObject* AddImageAtWorldPosition(platform::ui::Sprite* sprite,
                                                           platform::engine::Color color,
                                                           platform::engine::SceneObject* target,
                                                           bool canTween);

    std::size_t IdleSprites() const { return _spritesQueue.size(); }

protected:
    void Awake() override;

private:
    ElementQueue<ImageAtWorldPosition> _spritesQueue;
};

}  // namespace breakroom::game

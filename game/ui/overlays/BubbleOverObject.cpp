/*
 * Packs the component's content fields into a BubbleImageData and hands it to the bubble window,
 * reporting whether a bubble came of it.
 */
#include "game/ui/overlays/BubbleOverObject.h"

#include "game/ui/overlays/OverlayFromContent.h"
#include "game/ui/overlays/WindowBubbleImages.h"
#include "platform/engine/World.h"

namespace breakroom::game {

namespace engine = platform::engine;

bool BubbleOverObject::Show() {
    WindowBubbleImages* window = OpenOverlayWindow(bubbles, *this, "BubbleOverObject", "bubble");
    if (!window)
        return false;
    BubbleImageData data;
    data.targetImageSprite =
        engine::Ref<platform::ui::Sprite>(PictureOrAtlas(picture, atlasPicture));
    data.displayCross = displayCross;
    data.lifeTime = lifeTime;
    data.v2_offset = offset;
    data.bubbleImageColor = color;
    data.TargetPosition = target ? target : engine::Ref<engine::SceneObject>(&gameObject());
    // Finding a window is not enough for true: it may still return no element for the bubble.
    return window->AddBubbleImageElement(std::move(data)) != nullptr;
}

}  // namespace breakroom::game

/*
 * Dresses one section of a timing bar from its zone, skipping any part whose reference is unset.
 */
#include "game/ui/widgets/SliderImageItemController.h"

namespace breakroom::game {

namespace engine = platform::engine;

void SliderImageItemController::Initialize(float rectTransformWidth, const SliderZone& zone) {
    if (auto* background = sectionImageBackground.Get()) {
        if (engine::RectTransform* rect = background->gameObject().rectTransform()) {
            // The current size is read first so that the height survives. A SizeRatio of 0.25 on a
            // bar 400 wide gives a section 100 wide.
            engine::Vec2 size = rect->sizeDelta();
            size.x = zone.SizeRatio() * rectTransformWidth;
            rect->SetSizeDelta(size);
        }
        background->color = zone.backgroundColor;
        background->sprite = zone.backgroundSprite;
    }
    if (auto* icon = imageIcon.Get()) {
        icon->sprite = zone.iconSprite;
        icon->color = zone.iconSprite ? zone.iconColor : engine::Color{0, 0, 0, 0};
    }
    if (auto* label = displayText.Get()) {
        label->text = zone.textToDisplay;
        label->color = zone.textColor;
    }
}

}  // namespace breakroom::game

/*
 * Applies one bubble's look to three images, each of them optional: one that is missing is skipped
 * and the others are still updated.
 */
#include "game/ui/overlays/UI_BubleImageController.h"

namespace breakroom::game {

void UI_BubleImageController::SetBubbleImageData(platform::engine::Color bubbleBackgroundColor,
                                                 platform::ui::Sprite* targetImageSprite,
                                                 bool isCrossActive) {
    if (auto* background = backgroundImage.Get())
        background->color = bubbleBackgroundColor;
    if (auto* picture = targetImage.Get())
        picture->sprite = platform::engine::Ref<platform::ui::Sprite>(targetImageSprite);
    // Set in both directions, since a reused bubble may still have the cross of its previous
    // showing.
    if (auto* cross = crossOutImage.Get())
        cross->gameObject().SetActive(isCrossActive);
}

}  // namespace breakroom::game

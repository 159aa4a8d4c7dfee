/*
 * Reads the amount for the action's target and writes it to the image's fill, all in one call.
 */
#include "game/ui/widgets/ActionSetImageFillAmount.h"

namespace breakroom::game {

bool ActionSetImageFillAmount::InstantExecute(platform::engine::SceneObject* target,
                                              platform::vscript::ActionList&, int) {
    if (auto* img = image.Get())
        img->fillAmount = amount.Get(target);
    return true;
}

}  // namespace breakroom::game

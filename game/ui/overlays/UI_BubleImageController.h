#pragma once
// UI_BubleImageController: what a speech bubble shows: its background colour, the picture
// inside and, when asked for, a cross over it.

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

class UI_BubleImageController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::Image> backgroundImage;
    platform::engine::Ref<platform::ui::Image> targetImage;
    platform::engine::Ref<platform::ui::Image> crossOutImage;

    void SetBubbleImageData(platform::engine::Color bubbleBackgroundColor,
                            platform::ui::Sprite* targetImageSprite, bool isCrossActive);
};

}  // namespace breakroom::game

#pragma once
// SliderImageItemController: one drawn zone of a timing bar. Initialize sizes the background
// to the zone's share of the bar's width (zone bounds are fractions of the whole bar) and
// takes the zone's colours, pictures and text; the icon is clear when the zone has none.

#include "game/ui/widgets/BarTweenHelper.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::game {

class SliderImageItemController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::Image> sectionImageBackground;
    platform::engine::Ref<platform::ui::Image> imageIcon;
    platform::engine::Ref<platform::ui::TextGraphic> displayText;

    void Initialize(float rectTransformWidth, const SliderZone& zone);
};

}  // namespace breakroom::game

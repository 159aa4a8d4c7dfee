#pragma once
// PopupImage: the popup's picture, with an optional background behind it, a caption and a
// shine, filled from a Settings record. The picture comes from the interface atlas
// (UIAtlasController) by name; a name the atlas does not hold hides the picture's parent.

#include <cstdint>
#include <optional>
#include <string>

#include "game/ui/popup/PopupText.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ShineEffect.h"

namespace breakroom::game {

class PopupImage {
public:
    struct Settings {
        bool useBackground = false;
        float imageWidth = 50;
        float imageHeight = 50;
        float imageBGWidth = 50;
        float imageBGHeight = 50;
        std::optional<std::string> spriteName;
        PopupText::Settings textSetting = PopupText::Settings::DefaultLeftCentered();
        platform::engine::Vec2 imagePivot{0.5f, 0.5f};
        platform::engine::Color imageColor = platform::engine::Color::White();
        bool useShine = false;

        bool operator==(const Settings&) const = default;
        std::int32_t GetHashCode() const;

        static Settings Default() { return Settings{}; }
        // The cash reward: the "cash_icon" picture on a 250 x 65 background, the amount as
        // its caption (36, dark grey).
        static Settings GetDefaultCoinsRewards(std::int32_t coins);
    };

    // Editor-set references.
    platform::engine::Ref<platform::ui::Image> image;
    platform::engine::Ref<platform::ui::Image> background;
    platform::engine::Ref<platform::ui::LayoutElement> imageLayoutElement;
    platform::engine::Ref<platform::ui::LayoutElement> imageBGLayoutElement;
    PopupText text;
    platform::engine::Ref<platform::ui::ShineEffect> UiShiny;

    void SetData(const Settings& imageSettings);
};

}  // namespace breakroom::game

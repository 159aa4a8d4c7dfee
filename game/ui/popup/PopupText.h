#pragma once
// PopupText: one text of the popup (its title, a description, a caption), filled from a
// Settings record: the text (absent or empty hides the label), the font face, size, colour
// and alignment.

#include <cstdint>
#include <optional>
#include <string>

#include "game/ui/FontManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/TextLabel.h"

namespace breakroom::game {

class PopupText {
public:
    struct Settings {
        FontType fontType = FontType::OdudaRegular;
        std::optional<std::string> text;
        std::int32_t fontSize = 18;
        platform::engine::Color color{0.5f, 0.5f, 0.5f, 1};
        platform::ui::TextAlignment textAnchor = platform::ui::TextAlignment::Midline;

        // The font of fontType (FontManager), or nullptr.
        platform::ui::Font* Font() const { return FontManager::FontFor(fontType); }

        bool operator==(const Settings&) const = default;
        std::int32_t GetHashCode() const;

        // Regular, 18, grey, centred on the midline; no text.
        static Settings Default();
        // Regular, 18, white, left on the midline; no text.
        static Settings DefaultLeftCentered();
        // Default() with the size (and colour).
        static Settings GetDefaultFontSize(std::int32_t size);
        static Settings GetDefaultFontSize(std::int32_t size, platform::engine::Color color);
    };

    // Editor-set: the label.
    platform::engine::Ref<platform::ui::TextLabel> text;

    // Text (the label's object shown exactly when it is present and not empty), font, colour,
    // alignment, size. Nothing without a label.
    void SetData(const Settings& settings);
    void SetDefault() { SetData(Settings::Default()); }
};

}  // namespace breakroom::game

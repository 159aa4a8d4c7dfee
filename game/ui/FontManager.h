#pragma once
// FontManager: the interface's font faces by FontType. GetFont(type) answers the first font
// of `fonts` whose resource name is the type's name ("OdudaBold"), or nullptr. The content
// maps those names onto the game's font files (content/fonts/aliases.txt).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "platform/ui/Font.h"

namespace breakroom::game {

enum class FontType : std::int32_t { OdudaBold = 0, OdudaRegular = 1, OdudaSemiBold = 2 };

inline constexpr std::array<std::string_view, 3> kFontTypeNames = {"OdudaBold", "OdudaRegular",
                                                                   "OdudaSemiBold"};
// The type's name, or an empty view for a value outside the enumeration.
constexpr std::string_view FontTypeName(FontType type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < static_cast<std::int32_t>(kFontTypeNames.size())
               ? kFontTypeNames[static_cast<std::size_t>(i)]
               : std::string_view();
}

class FontManager : public LazySingleton<FontManager> {
public:
    // Editor-set: the fonts, found by their resource names.
    std::vector<platform::engine::Ref<platform::ui::Font>> fonts;

    // The first font named after `fontType`, or nullptr.
    platform::ui::Font* GetFont(FontType fontType) const;

    // The scene's FontManager's answer; without a manager, the world's font resource of the
    // type's name (so that a scene with no manager still shows its faces), else nullptr.
    static platform::ui::Font* FontFor(FontType fontType);
};

}  // namespace breakroom::game

#pragma once
// Colours written as hexadecimal text, "#RRGGBB" or "#RRGGBBAA" (the "#" may be left out),
// as the interface palette and content write them. Six digits give alpha 1.

#include <optional>
#include <string_view>

#include "platform/engine/HexColor.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

// The colour of the text, or none when it is not 6 or 8 hexadecimal digits after an
// optional "#". Usable in constant expressions.
constexpr std::optional<platform::engine::Color> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    return platform::engine::ParseHexDigits(text);
}

}  // namespace breakroom::game

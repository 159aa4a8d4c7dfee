#pragma once
// Colours written as hexadecimal text, "#RRGGBB" or "#RRGGBBAA" (the "#" may be left out),
// as the interface palette and content write them. Six digits give alpha 1.

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace breakroom::game {

// The colour of the text, or none when it is not 6 or 8 hexadecimal digits after an
// optional "#". Usable in constant expressions.
constexpr std::optional<platform::engine::Color> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int hi = nibble(text[2 * i]);
        int lo = nibble(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return platform::engine::Color{channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace breakroom::game

#pragma once
// Colours written as hexadecimal digits: "RRGGBB" or "RRGGBBAA" (six digits give alpha 1), the
// one reader of them; content files, rich-text colour tags and the game's palette each say
// around it which prefix ("#") and which short forms they take.

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace breakroom::platform::engine {

// The value of one hexadecimal digit, -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The colour of exactly 6 or 8 hexadecimal digits (no prefix), or none. Usable in constant
// expressions.
constexpr std::optional<Color> ParseHexDigits(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        const int hi = HexDigitValue(digits[2 * i]);
        const int lo = HexDigitValue(digits[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace breakroom::platform::engine

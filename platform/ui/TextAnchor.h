#pragma once
// Where content sits inside a box: nine positions from upper left to lower right. Plain UI
// texts align by it and layout groups place their children by it.

#include <cstdint>

namespace breakroom::platform::ui {

enum class TextAnchor : std::uint8_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 for left, 0.5 for centre, 1 for right.
constexpr float HorizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 for upper, 0.5 for middle, 1 for lower: measured downwards from the top, as layouts
// place rows from the top.
constexpr float VerticalFractionFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace breakroom::platform::ui

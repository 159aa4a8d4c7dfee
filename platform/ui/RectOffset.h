#pragma once
// Insets on the four sides of a rectangle, in canvas units (layout padding).

namespace breakroom::platform::ui {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace breakroom::platform::ui

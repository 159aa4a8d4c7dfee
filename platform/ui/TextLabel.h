#pragma once
// TextLabel: the rich text label: a fractional font size, style flags, an alignment that pairs
// a horizontal and a vertical rule, word wrapping and an overflow rule. Content writes the
// alignment as the number of its flags (514 is centred both ways).

#include <cstdint>

#include "platform/ui/TextGraphic.h"

namespace breakroom::platform::ui {

// Horizontal flags in the low byte (1 left, 2 centre, 4 right, 8 justified, 16 flush, 32 centre
// by glyph geometry), vertical flags above (256 top, 512 middle, 1024 bottom, 2048 baseline,
// 4096 midline: the inked glyphs centred, 8192 capline). Flush is laid out as justified,
// geometry centring as centre and the capline as middle.
enum class TextAlignment : int {
    TopLeft = 257,
    Top = 258,
    TopRight = 260,
    TopJustified = 264,
    Left = 513,
    Center = 514,
    Right = 516,
    Justified = 520,
    BottomLeft = 1025,
    Bottom = 1026,
    BottomRight = 1028,
    BottomJustified = 1032,
    BaselineLeft = 2049,
    Baseline = 2050,
    BaselineRight = 2052,
    MidlineLeft = 4097,
    Midline = 4098,
    MidlineRight = 4100,
    CaplineLeft = 8193,
    Capline = 8194,
    CaplineRight = 8196,
};

enum FontStyles : std::uint32_t { kFontStyleNormal = 0, kFontStyleBold = 1, kFontStyleItalic = 2 };
enum class TextOverflow { Overflow, Truncate };

class TextLabel : public TextGraphic {
public:
    // Editor-set fields.
    float fontSize = 36;  // canvas units per em
    std::uint32_t fontStyle = kFontStyleNormal;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool enableWordWrapping = true;
    TextOverflow overflowMode = TextOverflow::Overflow;

    // The layout rules of an alignment, any combination of one horizontal and one vertical flag.
    static HorizontalAlign HorizontalOf(TextAlignment a);
    static VerticalAlign VerticalOf(TextAlignment a);

protected:
    TextLayoutSettings Settings() const override;
};

}  // namespace breakroom::platform::ui

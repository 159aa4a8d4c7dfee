/*
 * Translates the rich label's fields into the shared layout settings, splitting the combined
 * alignment number into a horizontal and a vertical rule. The flags are tested one by one, so
 * pairs without a named constant work too.
 */
#include "platform/ui/TextLabel.h"

namespace breakroom::platform::ui {

HorizontalAlign TextLabel::HorizontalOf(TextAlignment a) {
    // 514 is 0x202: the low byte 2 gives Center here, and 514 >> 8 = 2 gives Middle in VerticalOf.
    const int h = static_cast<int>(a) & 0xFF;
    if (h & 2 || h & 32)
        return HorizontalAlign::Center;
    if (h & 4)
        return HorizontalAlign::Right;
    if (h & 8 || h & 16)
        return HorizontalAlign::Justified;
    // Left is also the answer when no horizontal flag is set.
    return HorizontalAlign::Left;
}

VerticalAlign TextLabel::VerticalOf(TextAlignment a) {
    // The shift brings the vertical flags down to the same small bits: 4096 becomes 16 and 8192
    // becomes 32.
    const int v = static_cast<int>(a) >> 8;
    if (v & 2 || v & 32)
        return VerticalAlign::Middle;
    if (v & 4)
        return VerticalAlign::Bottom;
    if (v & 8)
        return VerticalAlign::Baseline;
    if (v & 16)
        return VerticalAlign::Midline;
    return VerticalAlign::Top;
}

TextLayoutSettings TextLabel::Settings() const {
    TextLayoutSettings s;
    s.font = resolvedFont();
    s.fontSize = fontSize;
    s.box = rectTransform() ? rectTransform()->rect() : engine::Rect{};
    s.horizontal = HorizontalOf(alignment);
    s.vertical = VerticalOf(alignment);
    s.wrap = enableWordWrapping;
    s.truncate = overflowMode == TextOverflow::Truncate;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.bold = (fontStyle & kFontStyleBold) != 0;
    s.italic = (fontStyle & kFontStyleItalic) != 0;
    s.color = color;
    return s;
}

}  // namespace breakroom::platform::ui

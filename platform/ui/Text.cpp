/*
 * Translates the plain label's fields into the settings shared by both kinds of label; the layout
 * itself is done by the base class. The base compares these settings with its cached ones, so a
 * field left out here would neither affect the layout nor refresh it.
 */
#include "platform/ui/Text.h"

namespace breakroom::platform::ui {

TextLayoutSettings Text::Settings() const {
    TextLayoutSettings s;
    s.font = resolvedFont();
    s.fontSize = static_cast<float>(fontSize);
    s.box = rectTransform() ? rectTransform()->rect() : engine::Rect{};
    // The nine anchors are numbered row by row, three to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    s.horizontal = column == 0   ? HorizontalAlign::Left
                   : column == 1 ? HorizontalAlign::Center
                                 : HorizontalAlign::Right;
    s.vertical = row == 0   ? VerticalAlign::Top
                 : row == 1 ? VerticalAlign::Middle
                            : VerticalAlign::Bottom;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    s.color = color;
    return s;
}

}  // namespace breakroom::platform::ui

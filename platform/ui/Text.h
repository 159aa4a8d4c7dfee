#pragma once
// Text: the plain UI text label: a whole-number font size, a style, one of nine alignments, and
// whether lines wrap at the rectangle's width and are cut at its height.

#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::platform::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public TextGraphic {
public:
    Text() { color = engine::Color{0.19607843f, 0.19607843f, 0.19607843f, 1}; }

    // Editor-set fields.
    int fontSize = 14;  // canvas units per em
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

protected:
    TextLayoutSettings Settings() const override;
};

}  // namespace breakroom::platform::ui

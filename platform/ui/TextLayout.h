#pragma once
// Text layout: breaks a UTF-8 text into lines that fit a box and places each glyph, from the
// font's metrics at the font size (canvas units per em). Both kinds of text label lay out
// through it, and a renderer draws the glyph boxes it returns.
//
// Markup (when richText is on): <b> </b>, <i> </i>, <color=#RRGGBB> (also #RGB, #RRGGBBAA and
// the names black, blue, green, grey, orange, purple, red, white, yellow) </color>,
// <size=N> or <size=N%> </size>, and <br> for a line break. Anything else between angle
// brackets, or a tag that does not parse, is shown as written.
//
// Lines break at '\n', and when wrapping, after the last space that fits (a word wider than the
// box breaks between characters). Spaces at the end of a wrapped line take no width.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace breakroom::platform::ui {

class Font;

enum class HorizontalAlign { Left, Center, Right, Justified };
enum class VerticalAlign {
    Top,
    Middle,  // the lines' boxes centred
    Bottom,
    Baseline,  // the first line's baseline on the box's middle
    Midline,   // the inked glyphs centred
};

struct TextLayoutSettings {
    const Font* font = nullptr;  // nullptr: placeholder metrics (half an em per character)
    float fontSize = 14;         // canvas units per em
    engine::Rect box{};          // the rectangle to lay out in, local space
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    bool truncate = false;  // leave out lines that end below the box
    float lineSpacing = 1;  // multiplies the font's line height
    bool richText = true;
    bool bold = false;
    bool italic = false;
    engine::Color color = engine::Color::White();

    bool operator==(const TextLayoutSettings&) const = default;
};

struct LaidGlyph {
    char32_t codepoint = 0;
    engine::Rect quad{};    // the inked box, local space
    engine::Vec2 origin{};  // the pen on the baseline
    float size = 0;         // font size of this glyph
    engine::Color color{};
    bool bold = false;
    bool italic = false;
    int line = 0;
    std::uint32_t source = 0;  // byte offset in the text
};

struct LaidLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0;     // advance width without trailing spaces
    float baseline = 0;  // y, local space
    float ascent = 0;    // above the baseline (positive)
    float descent = 0;   // below the baseline (negative)
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // inked glyphs only (no spaces)
    std::vector<LaidLine> lines;
    // Width of the widest line and the height of all lines: the size the text asks for.
    engine::Vec2 size{};
    engine::Rect inkBounds{};  // of the glyph quads; empty at the box's corner for no glyphs
    bool truncated = false;    // lines were left out
    std::string plainText;     // the text with the markup removed
};

TextLayoutResult LayoutText(std::string_view text, const TextLayoutSettings& settings);

// The next code point of UTF-8 text from byte i (advancing i); malformed bytes give U+FFFD
// one byte at a time.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace breakroom::platform::ui

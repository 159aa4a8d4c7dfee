/*
 * Turns a marked-up UTF-8 string into positioned glyphs in a box. MarkupParser flattens the text
 * into characters that each carry their own style, BreakLines cuts that list into index ranges,
 * and LayoutText stacks the ranges as lines, drops those that do not fit, aligns the block and
 * places the glyphs. Metrics gives the same advances and kerning to breaking, measuring and
 * placing, which must agree or lines would miss their edges. Heights grow upwards, so later lines
 * have lower baselines.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/engine/HexColor.h"
#include "platform/ui/Font.h"

namespace breakroom::platform::ui {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Reads the character at i, which must be inside s, and moves i past it. Malformed input gives
// 0xFFFD and moves i by one byte, so a caller's loop ends and decoding can resume at the next
// valid byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        // The smallest code point that needs this many bytes; anything lower is an overlong form
        // and is refused below.
        least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        least = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k <= static_cast<std::size_t>(extra); ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, values above the Unicode range and surrogate halves.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// The reverse of DecodeUtf8: 0x20AC is written as E2 82 AC. It does not check cp, so it relies on
// being given a valid code point.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

namespace {

// One character with the style in force where it stood. source is its byte offset in the original
// string, markup included, so it differs from its position in plainText.
struct StyledChar {
    char32_t cp;
    float size;
    Color color;
    bool bold;
    bool italic;
    std::uint32_t source;
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

// Accepts a colour name or a # form, with or without matching quotes. Names are case-sensitive,
// and out is left alone when the result is false.
bool ParseColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        // The short form "#RGB" doubles each digit.
        char doubled[6];
        // "f80" becomes "ff8800". The buffer is declared outside this block because hex still
        // points into it afterwards.
        if (hex.size() == 3) {
            for (std::size_t k = 0; k < 3; ++k)
                doubled[2 * k] = doubled[2 * k + 1] = hex[k];
            hex = std::string_view(doubled, 6);
        }
        const std::optional<Color> c = engine::ParseHexDigits(hex);
        if (c)
            out = *c;
        return c.has_value();
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},     {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.627451f, 0.1254902f, 0.9411765f, 1}},
        {"red", {1, 0, 0, 1}},       {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    };
    for (const Named& n : kNames) {
        if (n.name == v) {
            out = n.color;
            return true;
        }
    }
    return false;
}

// Keeps the open colours and sizes as stacks and bold and italic as counts, so nested tags of one
// kind close one level at a time. Different kinds may overlap freely. The first entry of each
// stack is the label's own style and is never popped, so back() is valid.
class MarkupParser {
public:
    MarkupParser(const TextLayoutSettings& s) {
        _colors.push_back(s.color);
        _sizes.push_back(s.fontSize);
        _bold = s.bold ? 1 : 0;
        _italic = s.italic ? 1 : 0;
    }

    void Parse(std::string_view text, bool rich, std::vector<StyledChar>& out) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (rich && text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                const std::size_t nextOpen = text.find('<', i + 1);
                // A tag must close within 128 bytes with no other '<' before its end. Apply comes
                // last because it changes the style; if it refuses, the '<' falls through and is
                // shown as ordinary text.
                if (close != std::string_view::npos && close - i < 128 &&
                    (nextOpen == std::string_view::npos || nextOpen > close) &&
                    Apply(text.substr(i + 1, close - i - 1), static_cast<std::uint32_t>(i), out)) {
                    i = close + 1;
                    continue;
                }
            }
            const auto source = static_cast<std::uint32_t>(i);
            const char32_t cp = DecodeUtf8(text, i);
            // Dropping the carriage return makes "\r\n" a single line break.
            if (cp == '\r')
                continue;
            out.push_back(Styled(cp, source));
        }
    }

private:
    StyledChar Styled(char32_t cp, std::uint32_t source) const {
        return {cp, _sizes.back(), _colors.back(), _bold > 0, _italic > 0, source};
    }

    bool Apply(std::string_view tag, std::uint32_t source, std::vector<StyledChar>& out) {
        if (tag == "b") {
            ++_bold;
        } else if (tag == "/b") {
            if (_bold == 0)
                return false;
            --_bold;
        } else if (tag == "i") {
            ++_italic;
        } else if (tag == "/i") {
            if (_italic == 0)
                return false;
            --_italic;
        } else if (tag == "br") {
            out.push_back(Styled('\n', source));
        } else if (tag.starts_with("color=")) {
            Color c;
            if (!ParseColor(tag.substr(6), c))
                return false;
            _colors.push_back(c);
        } else if (tag == "/color") {
            if (_colors.size() < 2)
                return false;
            _colors.pop_back();
        } else if (tag.starts_with("size=")) {
            std::string_view v = tag.substr(5);
            const bool percent = !v.empty() && v.back() == '%';
            if (percent)
                v.remove_suffix(1);
            float n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole value must be a number above 0; the negated test also refuses NaN.
            if (ec != std::errc() || end != v.data() + v.size() || !(n > 0))
                return false;
            // A percentage is of the label's own size, not of the enclosing tag: with a base of
            // 14, 50% is 7 even inside a larger size.
            _sizes.push_back(percent ? _sizes.front() * n / 100.0f : n);
        } else if (tag == "/size") {
            if (_sizes.size() < 2)
                return false;
            _sizes.pop_back();
        } else {
            return false;
        }
        return true;
    }

    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0;
    int _italic = 0;
};

// Scales the font's per-em figures by each character's size. Without a font it answers fixed
// placeholder shares, so text still measures. Bold and italic do not change any figure here.
class Metrics {
public:
    explicit Metrics(const Font* font) : _font(font) {
        if (font)
            _m = font->metrics();
    }
    const FontMetrics& font() const { return _m; }
    float Advance(const StyledChar& c) const {
        if (c.cp == '\t')
            return 4 * Advance({' ', c.size, c.color, c.bold, c.italic, 0});
        return (_font ? _font->Glyph(c.cp).advance : 0.5f) * c.size;
    }
    float Kerning(const StyledChar* prev, const StyledChar& c) const {
        // Kerning applies only between neighbours of equal size, as the pair's figure is scaled by
        // a single size.
        if (!_font || !prev || prev->size != c.size)
            return 0;
        return _font->Kerning(prev->cp, c.cp) * c.size;
    }
    Rect Box(const StyledChar& c) const {
        if (!_font)
            return {0.05f * c.size, 0, 0.4f * c.size, 0.7f * c.size};
        const Rect b = _font->Glyph(c.cp).box;
        return {b.x * c.size, b.y * c.size, b.width * c.size, b.height * c.size};
    }

private:
    const Font* _font;
    FontMetrics _m;
};

// Indexes into the styled characters, end excluded. Spaces at a wrap stay in the range, and
// measuring and placing trim them.
struct Range {
    std::size_t begin, end;
    bool hardBreak;  // ended by a line break (or the end of the text)
};

float Measure(const std::vector<StyledChar>& cs, std::size_t begin, std::size_t end,
              const Metrics& m, bool trimTrailing) {
    if (trimTrailing) {
        while (end > begin && IsSpace(cs[end - 1].cp))
            --end;
    }
    float x = 0;
    for (std::size_t i = begin; i < end; ++i)
        x += m.Advance(cs[i]) + m.Kerning(i > begin ? &cs[i - 1] : nullptr, cs[i]);
    return x;
}

// Fills lines greedily, cutting after the last run of spaces, or inside a word when the line has
// none. With a width of 3 and advances of 1, "ab cde" becomes "ab " and "cde".
void BreakLines(const std::vector<StyledChar>& cs, const TextLayoutSettings& s, const Metrics& m,
                std::vector<Range>& lines) {
    // The small margin keeps rounding from wrapping a line that fits exactly. A box without width
    // sets no limit.
    const float maxWidth =
        s.wrap && s.box.width > 0 ? s.box.width + 1e-3f : std::numeric_limits<float>::infinity();
    std::size_t start = 0;
    std::size_t lastBreak = std::string::npos;  // first character after a run of spaces
    float x = 0;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const StyledChar& c = cs[i];
        if (c.cp == '\n') {
            lines.push_back({start, i, true});
            start = i + 1;
            x = 0;
            lastBreak = std::string::npos;
            continue;
        }
        float adv = m.Advance(c) + m.Kerning(i > start ? &cs[i - 1] : nullptr, c);
        // Spaces never cause a wrap and may hang over the edge. The i > start test leaves at least
        // one character on each line, so a box narrower than a glyph cannot loop forever.
        while (!IsSpace(c.cp) && x + adv > maxWidth && i > start) {
            const std::size_t cut =
                lastBreak != std::string::npos && lastBreak > start ? lastBreak : i;
            lines.push_back({start, cut, false});
            start = cut;
            lastBreak = std::string::npos;
            // The characters carried over to the new line are measured afresh, since the first of
            // them no longer has a neighbour to kern with. If they are still too wide, the loop
            // cuts again.
            x = Measure(cs, start, i, m, false);
            adv = m.Advance(c) + m.Kerning(i > start ? &cs[i - 1] : nullptr, c);
        }
        x += adv;
        if (IsSpace(c.cp))
            lastBreak = i + 1;
    }
    // The last line is added even when empty, so an empty text has one line and "a\n" has two.
    lines.push_back({start, cs.size(), true});
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextLayoutSettings& s) {
    TextLayoutResult out;
    std::vector<StyledChar> chars;
    MarkupParser(s).Parse(text, s.richText, chars);
    for (const StyledChar& c : chars)
        AppendUtf8(out.plainText, c.cp);

    const Metrics metrics(s.font);
    const FontMetrics& fm = metrics.font();
    std::vector<Range> ranges;
    BreakLines(chars, s, metrics, ranges);

    // Line boxes from the top of the block down (y = 0 at the top).
    float baseline = 0;
    float width = 0;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        const Range& r = ranges[k];
        float size = 0;
        // The largest character sets the height of its line.
        for (std::size_t i = r.begin; i < r.end; ++i)
            size = std::max(size, chars[i].size);
        // An empty line takes the size of the character before it, normally its line break; an
        // empty first line takes the label's size.
        if (size <= 0)
            size = r.begin > 0 && r.begin <= chars.size() ? chars[r.begin - 1].size : s.fontSize;
        LaidLine line;
        line.width = Measure(chars, r.begin, r.end, metrics, true);
        line.ascent = fm.ascent * size;
        line.descent = fm.descent * size;
        // With ascent 0.8, descent -0.2, line height 1.2, size 10 and spacing 1, the baselines are
        // -8 and -20 and two lines are 22 high.
        baseline = k == 0 ? -line.ascent : baseline - fm.lineHeight() * size * s.lineSpacing;
        line.baseline = baseline;
        width = std::max(width, line.width);
        out.lines.push_back(line);
    }
    const float height =
        out.lines.empty() ? 0 : -(out.lines.back().baseline + out.lines.back().descent);
    // Set before truncation, so it reports the size the whole text wants.
    out.size = {width, height};

    std::size_t kept = out.lines.size();
    if (s.truncate && s.box.height > 0) {
        kept = 0;
        // Keeps whole lines only: lines ending at depths 10 and 22 in a box 20 high leave the
        // first. Cutting just the tail keeps the indexes of lines and ranges matched.
        while (kept < out.lines.size() &&
               -(out.lines[kept].baseline + out.lines[kept].descent) <= s.box.height + 1e-3f)
            ++kept;
        out.truncated = kept < out.lines.size();
        out.lines.resize(kept);
    }
    const float keptHeight =
        out.lines.empty() ? 0 : -(out.lines.back().baseline + out.lines.back().descent);

    // The height at which the block's own zero is placed. Midline starts from the top like Top and
    // is moved once the ink is known.
    float top = s.box.y + s.box.height;
    switch (s.vertical) {
        case VerticalAlign::Top:
        case VerticalAlign::Midline:
            break;
        case VerticalAlign::Middle:
            top = s.box.y + s.box.height / 2 + keptHeight / 2;
            break;
        case VerticalAlign::Bottom:
            top = s.box.y + keptHeight;
            break;
        case VerticalAlign::Baseline:
            // The first baseline lies one ascent below top, so this puts it on the middle of the
            // box.
            top = s.box.y + s.box.height / 2 + (out.lines.empty() ? 0 : out.lines[0].ascent);
            break;
    }

    const float alignShare = s.horizontal == HorizontalAlign::Center  ? 0.5f
                             : s.horizontal == HorizontalAlign::Right ? 1.0f
                                                                      : 0.0f;
    bool anyInk = false;
    Vec2 inkMin{}, inkMax{};
    for (std::size_t k = 0; k < out.lines.size(); ++k) {
        LaidLine& line = out.lines[k];
        const Range& r = ranges[k];
        line.baseline += top;
        float x = s.box.x + (s.box.width - line.width) * alignShare;
        float spaceExtra = 0;
        std::size_t end = r.end;
        while (end > r.begin && IsSpace(chars[end - 1].cp))
            --end;
        // The last line of a paragraph keeps its natural spacing. Elsewhere the spare width is
        // shared among the inner spaces: 100 wide with 88 used and 3 spaces adds 4 to each.
        if (s.horizontal == HorizontalAlign::Justified && !r.hardBreak && s.box.width > 0) {
            int gaps = 0;
            for (std::size_t i = r.begin; i < end; ++i)
                gaps += IsSpace(chars[i].cp) ? 1 : 0;
            if (gaps > 0)
                spaceExtra = (s.box.width - line.width) / static_cast<float>(gaps);
        }
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        for (std::size_t i = r.begin; i < end; ++i) {
            const StyledChar& c = chars[i];
            // Kerning moves the pen before the glyph is placed, in step with Measure, so the line
            // ends at its measured width.
            x += metrics.Kerning(i > r.begin ? &chars[i - 1] : nullptr, c);
            if (!IsSpace(c.cp)) {
                const Rect b = metrics.Box(c);
                // Characters without ink make no glyph but still advance the pen.
                if (b.width > 0 && b.height > 0) {
                    LaidGlyph g;
                    g.codepoint = c.cp;
                    g.origin = {x, line.baseline};
                    g.quad = {x + b.x, line.baseline + b.y, b.width, b.height};
                    g.size = c.size;
                    g.color = c.color;
                    g.bold = c.bold;
                    g.italic = c.italic;
                    g.line = static_cast<int>(k);
                    g.source = c.source;
                    const Vec2 lo = g.quad.Min(), hi = g.quad.Max();
                    inkMin = anyInk ? Vec2{std::min(inkMin.x, lo.x), std::min(inkMin.y, lo.y)} : lo;
                    inkMax = anyInk ? Vec2{std::max(inkMax.x, hi.x), std::max(inkMax.y, hi.y)} : hi;
                    anyInk = true;
                    out.glyphs.push_back(g);
                }
            } else {
                x += spaceExtra;
            }
            x += metrics.Advance(c);
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
    }

    if (s.vertical == VerticalAlign::Midline) {
        // Centre the ink rather than the line boxes; without ink, centre the boxes.
        const float centre = s.box.y + s.box.height / 2;
        // The shift is from the top placement used above, so the boxes case takes away the box's
        // top edge again. Ink from 10 to 30 in a box centred at 50 moves up by 30.
        const float dy = anyInk ? centre - (inkMin.y + inkMax.y) / 2
                                : centre + keptHeight / 2 - (s.box.y + s.box.height);
        // Baselines, quads, origins and ink bounds all move together, so the result stays
        // consistent.
        for (LaidLine& line : out.lines)
            line.baseline += dy;
        for (LaidGlyph& g : out.glyphs) {
            g.quad.y += dy;
            g.origin.y += dy;
        }
        inkMin.y += dy;
        inkMax.y += dy;
    }
    out.inkBounds = anyInk ? Rect{inkMin.x, inkMin.y, inkMax.x - inkMin.x, inkMax.y - inkMin.y}
                           : Rect{s.box.x, s.box.y, 0, 0};
    return out;
}

}  // namespace breakroom::platform::ui

// Text layout on a real font: line breaks, alignment, truncation, markup, UTF-8, and the two
// kinds of text label on top of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UIFixture.h"

namespace breakroom::platform::ui {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using testing::UIFixture;

// Lays out short strings and checks line breaks, glyph positions and sizes against figures taken
// from the font's own metrics, so the expected numbers follow the font file. Sans loads that font
// once and shares it, Box gives settings at size 20, and Lines and Width turn a result into
// something easy to compare. The later tests put Text and TextLabel components into a UIFixture
// world and check that they use the same layout within their rectangles and report their size to a
// layout group.
const Font& Sans() {
    // Loaded on the first call and kept for the rest of the run, so settings and labels can hold
    // plain pointers to it.
    static std::unique_ptr<Font> font = [] {
        auto f = Font::Load(std::string(BREAKROOM_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
        EXPECT_TRUE(f) << f.ErrorMessage();
        return std::move(*f);
    }();
    return *font;
}

// A width of 0 sets no limit, so nothing wraps. The box starts at (0, 0) with y upwards, which
// puts its top edge at h.
TextLayoutSettings Box(float w, float h) {
    TextLayoutSettings s;
    s.font = &Sans();
    s.fontSize = 20;
    s.box = {0, 0, w, h};
    return s;
}

// The text of each line, from the glyphs placed on it (spaces are not glyphs).
std::vector<std::string> Lines(const TextLayoutResult& r) {
    // Sized by the lines and not by the glyphs, so a blank line still shows up as an empty string.
    std::vector<std::string> out(r.lines.size());
    for (const LaidGlyph& g : r.glyphs)
        AppendUtf8(out[static_cast<std::size_t>(g.line)], g.codepoint);
    return out;
}

// Wrapping is off, so this is the full width of the word on one line.
float Width(std::string_view word, float size) {
    TextLayoutSettings s = Box(0, 0);
    s.fontSize = size;
    s.wrap = false;
    return LayoutText(word, s).size.x;
}

TEST(TextLayout, ALineIsAsWideAsItsAdvancesAndAsHighAsTheFontsLine) {
    const TextLayoutResult r = LayoutText("Hello", Box(1000, 100));
    ASSERT_EQ(r.lines.size(), 1u);
    ASSERT_EQ(r.glyphs.size(), 5u);
    const FontMetrics m = Sans().metrics();
    // Metrics are in units of the font size, hence the factor 20. The descent is negative, so
    // subtracting it adds the part below the baseline.
    EXPECT_NEAR(r.size.y, (m.ascent - m.descent) * 20, 1e-3f);
    float advances = 0;
    for (char c : std::string("Hello"))
        advances += Sans().Glyph(static_cast<char32_t>(c)).advance * 20;
    EXPECT_NEAR(r.size.x, advances, 0.5f);  // kerning moves it a little at most
    EXPECT_NEAR(r.lines[0].baseline, 100 - m.ascent * 20, 1e-3f);  // top aligned
    EXPECT_NEAR(r.glyphs[0].origin.x, 0, 1e-4f);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsTooLongForTheBox) {
    // The extra unit keeps rounding from pushing the second word onto the next line.
    const float w = Width("aaa bbb", 20) + 1;
    EXPECT_EQ(Lines(LayoutText("aaa bbb ccc", Box(w, 0))),
              (std::vector<std::string>{"aaabbb", "ccc"}));
    EXPECT_EQ(Lines(LayoutText("aaa bbb ccc", Box(0, 0))), (std::vector<std::string>{"aaabbbccc"}));
    // Room for three letters, so seven of them split into 3, 3 and 1.
    const float narrow = Width("mmm", 20) + 1;
    EXPECT_EQ(Lines(LayoutText("mmmmmmm", Box(narrow, 0))),
              (std::vector<std::string>{"mmm", "mmm", "m"}));
    TextLayoutSettings noWrap = Box(narrow, 0);
    noWrap.wrap = false;
    EXPECT_EQ(LayoutText("mmmmmmm", noWrap).lines.size(), 1u);
}

TEST(TextLayout, LineBreaksAndTrailingSpaces) {
    const TextLayoutResult r = LayoutText("a\n\nb<br>c", Box(500, 0));
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"a", "", "b", "c"}));
    const FontMetrics m = Sans().metrics();
    // With y upwards the first baseline is the higher one, and the blank line takes a full line
    // height.
    EXPECT_NEAR(r.lines[0].baseline - r.lines[1].baseline, m.lineHeight() * 20, 1e-3f);
    // Trailing spaces do not count towards a line's width; otherwise right-aligned or centred text
    // would shift to the left.
    EXPECT_NEAR(LayoutText("ab   ", Box(500, 0)).lines[0].width, Width("ab", 20), 1e-3f);
}

struct AlignCase {
    const char* name;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float leftShare;  // of the spare width before the line
    float topShare;   // of the spare height above the line
};

class TextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlign, PlacesTheLineInTheBox) {
    TextLayoutSettings s = Box(300, 100);
    // Centred on the origin: the left edge is at -150 and the top at 50.
    s.box = {-150, -50, 300, 100};
    s.horizontal = GetParam().horizontal;
    s.vertical = GetParam().vertical;
    const TextLayoutResult r = LayoutText("Hi", s);
    EXPECT_NEAR(r.glyphs[0].origin.x, -150 + (300 - r.lines[0].width) * GetParam().leftShare,
                1e-3f);
    const float top = r.lines[0].baseline + r.lines[0].ascent;
    // The gap above the line must be its share of the height left over: none for Top, half for
    // Middle, all of it for Bottom.
    EXPECT_NEAR(50 - top, (100 - r.size.y) * GetParam().topShare, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(TextLayout, TextAlign,
                         ::testing::Values(AlignCase{"TopLeft", HorizontalAlign::Left,
                                                     VerticalAlign::Top, 0, 0},
                                           AlignCase{"Centred", HorizontalAlign::Center,
                                                     VerticalAlign::Middle, 0.5f, 0.5f},
                                           AlignCase{"BottomRight", HorizontalAlign::Right,
                                                     VerticalAlign::Bottom, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, MidlineCentresTheInkAndBaselineSitsOnTheMiddle) {
    TextLayoutSettings s = Box(300, 100);
    s.box = {-150, -50, 300, 100};
    s.vertical = VerticalAlign::Midline;
    const TextLayoutResult mid = LayoutText("xo", s);
    // Midline goes by the ink and not by ascent and descent, so the middle of the drawn shapes
    // lands on the box's centre at 0.
    EXPECT_NEAR(mid.inkBounds.y + mid.inkBounds.height / 2, 0, 1e-3f);
    s.vertical = VerticalAlign::Baseline;
    EXPECT_NEAR(LayoutText("xo", s).lines[0].baseline, 0, 1e-3f);
}

TEST(TextLayout, JustifiedLinesFillTheBoxExceptTheLast) {
    // 10 units wider than "aa bb", too little for "cc" to fit as well. Justifying has to put those
    // 10 units into the gap between the words.
    const float w = Width("aa bb", 20) + 10;
    TextLayoutSettings s = Box(w, 0);
    s.horizontal = HorizontalAlign::Justified;
    const TextLayoutResult r = LayoutText("aa bb cc", s);
    ASSERT_EQ(r.lines.size(), 2u);
    // Spaces are not glyphs, so index 3 is the second b, and index 4 is the first c on the second
    // line.
    const LaidGlyph& lastOfFirst = r.glyphs[3];
    EXPECT_NEAR(lastOfFirst.origin.x + Sans().Glyph('b').advance * 20, w, 0.5f);
    EXPECT_NEAR(r.glyphs[4].origin.x, 0, 1e-4f);
}

TEST(TextLayout, TruncationLeavesOutLinesBelowTheBox) {
    const FontMetrics m = Sans().metrics();
    // One and a half lines high, so the second line would cross the bottom edge and is dropped
    // along with the third.
    TextLayoutSettings s = Box(500, (m.lineHeight() * 20) * 1.5f);
    s.truncate = true;
    const TextLayoutResult r = LayoutText("one\ntwo\nthree", s);
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"one"}));
    EXPECT_TRUE(r.truncated);
    EXPECT_GT(r.size.y, s.box.height);  // the size asked for is still all three lines
}

TEST(TextLayout, MarkupStylesTheGlyphsAndUnknownTagsShowAsWritten) {
    TextLayoutSettings s = Box(2000, 0);
    s.color = engine::Color::White();
    const TextLayoutResult r =
        LayoutText("<color=#FF000080>r</color><b>b</b><size=50%>s</size><i>i<foo></i></x>", s);
    // Known tags vanish from the plain text, while <foo> and the stray </x> stay in it. The glyphs
    // r, b, s and i are therefore numbers 0 to 3.
    EXPECT_EQ(r.plainText, "rbsi<foo></x>");
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_EQ(r.glyphs[0].color, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(r.glyphs[1].color, engine::Color::White());
    EXPECT_TRUE(r.glyphs[1].bold);
    EXPECT_FALSE(r.glyphs[2].bold);
    // The percentage is taken of the base size: half of 20.
    EXPECT_FLOAT_EQ(r.glyphs[2].size, 10);
    EXPECT_TRUE(r.glyphs[3].italic);
    // A colour that cannot be read turns the whole tag into text, and its closing tag with it.
    EXPECT_EQ(LayoutText("<color=rellow>x</color>", s).plainText, "<color=rellow>x</color>");
    // A tag left open styles everything up to the end.
    EXPECT_EQ(LayoutText("<color=red>x", s).glyphs[0].color, engine::Color::Red());
    s.richText = false;
    EXPECT_EQ(LayoutText("<b>x</b>", s).plainText, "<b>x</b>");
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    std::string text = "\xC3\xA9\xE2\x82\xAC";  // é €
    text += '\xFF';
    text += "\xE2\x82";  // cut short
    // DecodeUtf8 moves i forward itself. A bad byte must still use up one byte, or the loop below
    // would never end.
    std::size_t i = 0;
    std::vector<char32_t> got;
    while (i < text.size())
        got.push_back(DecodeUtf8(text, i));
    // The cut-short pair gives two replacements, one for each byte, after the one for 0xFF.
    EXPECT_EQ(got, (std::vector<char32_t>{0xE9, 0x20AC, 0xFFFD, 0xFFFD, 0xFFFD}));
    // These two bytes would decode to '/', which has a one-byte form. The longer spelling must be
    // refused so that a character has only one encoding.
    std::string overlong = "\xC0\xAF";
    i = 0;
    EXPECT_EQ(DecodeUtf8(overlong, i), 0xFFFDu);
    std::string back;
    // One character for each encoded length, from one byte to four.
    for (char32_t c : {char32_t{0x41}, char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x1F600}})
        AppendUtf8(back, c);
    EXPECT_EQ(back, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(TextLayout, MeasuresWithoutAFont) {
    TextLayoutSettings s;
    s.fontSize = 10;
    // Without a font each character counts as half the font size: 4 * 10 / 2 = 20.
    EXPECT_NEAR(LayoutText("abcd", s).size.x, 20, 1e-4f);
}

TEST(TextLabel, AlignmentNumbersFromContent) {
    EXPECT_EQ(TextLabel::HorizontalOf(static_cast<TextAlignment>(514)), HorizontalAlign::Center);
    EXPECT_EQ(TextLabel::VerticalOf(static_cast<TextAlignment>(514)), VerticalAlign::Middle);
    EXPECT_EQ(TextLabel::HorizontalOf(TextAlignment::MidlineLeft), HorizontalAlign::Left);
    EXPECT_EQ(TextLabel::VerticalOf(TextAlignment::MidlineLeft), VerticalAlign::Midline);
    EXPECT_EQ(TextLabel::HorizontalOf(TextAlignment::BottomRight), HorizontalAlign::Right);
    EXPECT_EQ(TextLabel::VerticalOf(TextAlignment::BottomRight), VerticalAlign::Bottom);
    // Capline has no placement of its own here and is treated as Middle.
    EXPECT_EQ(TextLabel::VerticalOf(TextAlignment::Capline), VerticalAlign::Middle);
}

TEST(TextLabel, EmptyTextHidesTheLabelsObject) {
    UIFixture f;
    SceneObject& o = f.Box("label", {}, {300, 80});
    auto& label = o.AddComponent<TextLabel>();
    // Empty text switches off the whole object and not just the label, so anything else on it goes
    // too. Setting real text must switch it back on.
    label.SetTextOrHide("");
    EXPECT_FALSE(o.activeSelf());
    label.SetTextOrHide("$12K");
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(label.text, "$12K");
}

TEST(Text, LabelsLayOutInTheirRectangleWithTheWorldsFont) {
    UIFixture f;
    auto font = Font::Load(std::string(BREAKROOM_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font) << font.ErrorMessage();
    (*font)->SetName("DejaVuSans");
    const Font& sans = f.world.resources.Add(std::move(*font));
    SceneObject& o = f.Box("label", {0, 0}, {200, 100});
    auto& text = o.AddComponent<Text>();
    EXPECT_EQ(text.resolvedFont(), &sans);  // none set: the first font of the world
    text.text = "Score";
    text.fontSize = 30;
    text.alignment = TextAnchor::MiddleCenter;
    const TextLayoutResult& r = text.Layout();
    // The line is centred by its advance width, and the ink can sit slightly to one side within
    // that, hence the wide tolerance.
    EXPECT_NEAR(r.inkBounds.x + r.inkBounds.width / 2, 0, 3);  // roughly centred on the box
    // The block is centred on 0, so its top lies half its height above.
    EXPECT_NEAR(r.lines[0].baseline + r.lines[0].ascent, r.size.y / 2, 1e-3f);

    UIMesh mesh;
    text.BuildMesh(mesh);
    EXPECT_EQ(mesh.glyphs, (std::vector<char32_t>{'S', 'c', 'o', 'r', 'e'}));
    // Five glyphs with one quad of four vertices each.
    EXPECT_EQ(mesh.vertices.size(), 20u);
}

TEST(Text, AsksALayoutGroupForItsHeightAtTheWidthGiven) {
    UIFixture f;
    SceneObject& column = f.Box("column", {}, {200, 800});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    // If expansion were on, the column's spare height could go to the label and hide the height
    // the text asked for.
    group.childForceExpandHeight = false;
    SceneObject& o = f.world.CreateUIObject("label", &column);
    auto& label = o.AddComponent<TextLabel>();
    label.font = &const_cast<Font&>(Sans());
    label.fontSize = 20;
    label.text = "one two three four five six seven eight nine ten";
    // No frame is stepped here, so the layout has to be run by hand before the rectangles are
    // read.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column.rectTransform());
    const float lineHeight = Sans().metrics().lineHeight() * 20;
    EXPECT_NEAR(o.rectTransform()->rect().width, 200, 1e-3f);
    EXPECT_GT(o.rectTransform()->rect().height, lineHeight * 2);  // wrapped onto several lines
    // The preferred height depends on the width, so the group has to set the width of 200 before
    // it asks for the height.
    EXPECT_NEAR(o.rectTransform()->rect().height, label.preferredSize().y, 1e-3f);
    EXPECT_GT(label.preferredSize().x, 200);  // unwrapped, it would be wider
}

}  // namespace
}  // namespace breakroom::platform::ui

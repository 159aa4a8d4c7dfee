// Layout groups: spacing, padding, child order, alignment, sizes from layout elements and
// graphics, nesting, size fitters, and when rebuilds happen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UIFixture.h"

namespace breakroom::platform::ui {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using testing::UIFixture;

// A 400 x 600 panel centred on the canvas: canvas x -200 to 200, y -300 to 300.
struct LayoutFixture : UIFixture {
    SceneObject& panel = Box("panel", {}, {400, 600});

    // Adds a child that asks for w by h and returns its layout element, so a case can go on to set
    // minimum, flexible or ignore values. Without a parent it goes into the panel. A size of -1
    // leaves that axis unset.
    LayoutElement& Row(std::string name, float w, float h, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateUIObject(std::move(name), parent ? parent : &panel);
        auto& e = o.AddComponent<LayoutElement>();
        e.preferredWidth = w;
        e.preferredHeight = h;
        return e;
    }
    // The path is relative to the panel, as in "line/y", and must name an existing child because
    // the result of Find is used unchecked. The rect is in canvas units even for nested children.
    Rect Of(const std::string& path) {
        return canvas.CanvasRectOf(*panel.Find(path)->rectTransform());
    }
    // Lays out the panel at once, so a case can check positions without running a frame.
    void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.rectTransform()); }
};

// Rects give the lower left corner with y pointing up. A child 50 high at the top of the panel
// therefore has y = 300 - 50 = 250. The last argument names the child in a failure message.
void ExpectRect(const Rect& want, const Rect& got, const std::string& what) {
    EXPECT_NEAR(want.x, got.x, 1e-3f) << what;
    EXPECT_NEAR(want.y, got.y, 1e-3f) << what;
    EXPECT_NEAR(want.width, got.width, 1e-3f) << what;
    EXPECT_NEAR(want.height, got.height, 1e-3f) << what;
}

struct LayoutCase {
    const char* name;
    // Fills an empty panel with a group and its children. It must not rely on positions, since the
    // layout runs only after it returns.
    std::function<void(LayoutFixture&)> build;
    // Children left out of this list are not checked.
    std::vector<std::pair<const char*, Rect>> expected;  // child path and its canvas rect
};

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, PlaceTheChildren) {
    LayoutFixture f;
    GetParam().build(f);
    f.Rebuild();
    for (const auto& [path, rect] : GetParam().expected)
        ExpectRect(rect, f.Of(path), path);
}

// Sets both expand flags outright, so cases do not depend on their defaults. With false, children
// stay at their preferred size unless they have a flexible size or room runs short. The returned
// group can be adjusted further before the rebuild.
VerticalLayoutGroup& Vertical(LayoutFixture& f, bool expand) {
    auto& g = f.panel.AddComponent<VerticalLayoutGroup>();
    g.childForceExpandWidth = expand;
    g.childForceExpandHeight = expand;
    return g;
}

INSTANTIATE_TEST_SUITE_P(Layout, Layouts,
                         ::testing::Values(
                             LayoutCase{"VerticalStacksFromTheTopWithSpacingAndPadding",
                                        [](LayoutFixture& f) {
                                            auto& g = Vertical(f, false);
                                            g.spacing = 10;
                                            // The left padding puts x at -200 + 20 = -180. From
                                            // the top, 300 - 40 - 50 gives 210 for a, then 210 -
                                            // 10 - 70 gives 130 for b.
                                            g.padding = {
                                                .left = 20, .right = 30, .top = 40, .bottom = 0};
                                            f.Row("a", 100, 50);
                                            f.Row("b", 150, 70);
                                        },
                                        {{"a", {-180, 210, 100, 50}}, {"b", {-180, 130, 150, 70}}}},
                             LayoutCase{"ChildOrderIsHierarchyOrder",
                                        [](LayoutFixture& f) {
                                            Vertical(f, false);
                                            f.Row("a", 100, 50);
                                            // Made second but moved to the first place, so b takes
                                            // the top slot at 300 - 70 = 230 and a follows at 230
                                            // - 50 = 180.
                                            f.Row("b", 100, 70).gameObject().SetSiblingIndex(0);
                                        },
                                        {{"b", {-200, 230, 100, 70}}, {"a", {-200, 180, 100, 50}}}},
                             LayoutCase{"ReverseArrangementStartsWithTheLast",
                                        [](LayoutFixture& f) {
                                            // The rects match the reordered case above, but here
                                            // the hierarchy stays a, b and only the direction of
                                            // filling changes.
                                            Vertical(f, false).reverseArrangement = true;
                                            f.Row("a", 100, 50);
                                            f.Row("b", 100, 70);
                                        },
                                        {{"b", {-200, 230, 100, 70}}, {"a", {-200, 180, 100, 50}}}},
                             LayoutCase{"InactiveAndIgnoredChildrenTakeNoSlot",
                                        [](LayoutFixture& f) {
                                            Vertical(f, false);
                                            // Neither this child nor the next may leave a gap, so
                                            // a gets the top slot at 300 - 50 = 250.
                                            f.Row("gone", 100, 50).gameObject().SetActive(false);
                                            f.Row("free", 100, 50).ignoreLayout = true;
                                            f.Row("a", 100, 50);
                                        },
                                        {{"a", {-200, 250, 100, 50}}}},
                             LayoutCase{
                                 "ForceExpandSharesTheSurplus",
                                 [](LayoutFixture& f) {
                                     // Expanding gives a share even to children without a flexible
                                     // size. It is added to the preferred height: a becomes 100 +
                                     // 150 and b 200 + 150.
                                     Vertical(f, true);
                                     f.Row("a", 100, 100);
                                     f.Row("b", 100, 200);
                                 },
                                 // 300 spare split evenly; across, each fills the width
                                 {{"a", {-200, 50, 400, 250}}, {"b", {-200, -300, 400, 350}}}},
                             LayoutCase{
                                 "FlexibleSizesShareInProportion",
                                 [](LayoutFixture& f) {
                                     Vertical(f, false);
                                     // The flexible sizes work although expanding is off. The 400
                                     // to spare is split 1 to 3, so a gets 100 + 100 = 200 and b
                                     // gets 100 + 300 = 400.
                                     f.Row("a", 100, 100).flexibleHeight = 1;
                                     f.Row("b", 100, 100).flexibleHeight = 3;
                                 },
                                 {{"a", {-200, 100, 100, 200}}, {"b", {-200, -300, 100, 400}}}},
                             LayoutCase{"ChildAlignmentPlacesTheBlockInTheSpareRoom",
                                        [](LayoutFixture& f) {
                                            // With no expanding or flexible size the spare room
                                            // stays empty, and the alignment decides where it
                                            // goes. The 100 x 100 child ends up centred on the
                                            // panel, from -50 to 50 on both axes.
                                            Vertical(f, false).childAlignment =
                                                TextAnchor::MiddleCenter;
                                            f.Row("a", 100, 100);
                                        },
                                        {{"a", {-50, -50, 100, 100}}}},
                             LayoutCase{
                                 "TooLittleRoomShrinksTowardsTheMinimum",
                                 [](LayoutFixture& f) {
                                     Vertical(f, false);
                                     for (const char* n : {"a", "b", "c"}) {
                                         auto& e = f.Row(n, 100, 300);
                                         // The minimum is what makes the shrinking measurable:
                                         // (600 - 300) / (900 - 300) = 0.5, so each child gets 100
                                         // + 0.5 * 200 = 200.
                                         e.minHeight = 100;
                                     }
                                 },
                                 // min 300, preferred 900, 600 available: half way for each
                                 {{"a", {-200, 100, 100, 200}}, {"c", {-200, -300, 100, 200}}}},
                             LayoutCase{"UncontrolledChildrenKeepTheirSizeAndAreOnlyMoved",
                                        [](LayoutFixture& f) {
                                            auto& g = Vertical(f, false);
                                            // With control off on both axes the group reads the
                                            // child's own size and leaves it alone.
                                            g.childControlWidth = false;
                                            g.childControlHeight = false;
                                            g.childAlignment = TextAnchor::UpperRight;
                                            // Made without Row, because the size has to come from
                                            // the child's own transform and not from a layout
                                            // element. Upper right then gives x = 200 - 80 = 120
                                            // and y = 300 - 40 = 260.
                                            f.world.CreateUIObject("a", &f.panel)
                                                .rectTransform()
                                                ->SetSizeDelta({80, 40});
                                        },
                                        {{"a", {120, 260, 80, 40}}}},
                             LayoutCase{"HorizontalRunsFromTheLeft",
                                        [](LayoutFixture& f) {
                                            auto& g = f.panel.AddComponent<HorizontalLayoutGroup>();
                                            g.childForceExpandWidth = false;
                                            g.childForceExpandHeight = false;
                                            // Places b at -200 + 100 + 5 = -95.
                                            g.spacing = 5;
                                            // Across the row each child is centred by its own
                                            // height, not as one block: 50 high gives y = -25 and
                                            // 80 high gives y = -40.
                                            g.childAlignment = TextAnchor::MiddleLeft;
                                            f.Row("a", 100, 50);
                                            f.Row("b", 60, 80);
                                        },
                                        {{"a", {-200, -25, 100, 50}}, {"b", {-95, -40, 60, 80}}}},
                             LayoutCase{"NestedGroupsAskForWhatTheirChildrenNeed",
                                        [](LayoutFixture& f) {
                                            Vertical(f, false);
                                            // The line has no layout element. Its size comes from
                                            // the inner group, which must be measured before the
                                            // outer one can place it.
                                            SceneObject& line =
                                                f.world.CreateUIObject("line", &f.panel);
                                            auto& h = line.AddComponent<HorizontalLayoutGroup>();
                                            h.childForceExpandWidth = false;
                                            h.childForceExpandHeight = false;
                                            // Along the row the widths add up, 50 + 70 = 120, and
                                            // across it the tallest counts, 60. So the line sits
                                            // at 300 - 60 = 240, y starts at -200 + 50 = -150, and
                                            // after lies below at 240 - 10 = 230.
                                            f.Row("x", 50, 30, &line);
                                            f.Row("y", 70, 60, &line);
                                            f.Row("after", 100, 10);
                                        },
                                        {{"line", {-200, 240, 120, 60}},
                                         {"line/y", {-150, 240, 70, 60}},
                                         {"after", {-200, 230, 100, 10}}}},
                             LayoutCase{"ImagesAskForTheirSpritesNaturalSize",
                                        [](LayoutFixture& f) {
                                            Vertical(f, false);
                                            // The pixel list is empty because only the 64 x 32
                                            // dimensions matter to the layout.
                                            auto& tex = f.world.resources.Emplace<Texture>(
                                                "t", 64, 32, std::vector<std::uint8_t>{});
                                            // At 50 pixels per unit the sprite is 1.28 x 0.64
                                            // units, and the image asks for 128 x 64 on the
                                            // canvas, which is 100 canvas units for each. Its y is
                                            // 300 - 64 = 236.
                                            auto& sprite = f.world.resources.Emplace<Sprite>(
                                                "s",
                                                SpriteDesc{.texture = &tex, .pixelsPerUnit = 50});
                                            f.world.CreateUIObject("pic", &f.panel)
                                                .AddComponent<Image>()
                                                .sprite = &sprite;
                                        },
                                        {{"pic", {-200, 236, 128, 64}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, AFitterGrowsItsObjectToTheContent) {
    LayoutFixture f;
    SceneObject& list = f.world.CreateUIObject("list", &f.panel);
    // Both anchors lie on the panel's top edge, from its left to its right end, so the list takes
    // the panel's width.
    list.rectTransform()->SetAnchorMin({0, 1});
    list.rectTransform()->SetAnchorMax({1, 1});
    // The pivot on the top edge keeps that edge in place, so the list grows downwards when the
    // fitter changes its height.
    list.rectTransform()->SetPivot({0.5f, 1});
    list.rectTransform()->SetSizeDelta({0, 0});
    auto& g = list.AddComponent<VerticalLayoutGroup>();
    // Only the height flag is turned off. The rows set no width and are still expected to fill the
    // full 400.
    g.childForceExpandHeight = false;
    g.spacing = 10;
    // Sets the list's height to what its group asks for: 3 * 100 + 2 * 10 = 320. From the top at
    // 300 that reaches down to -20.
    list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (const char* n : {"a", "b", "c"})
        f.Row(n, -1, 100, &list);
    // The rebuild starts at the list, as the panel has no layout group in this test.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list.rectTransform());
    ExpectRect({-200, -20, 400, 320}, f.Of("list"), "list");
    // The last row ends exactly at the list's lower edge, so the fitted height leaves neither a
    // gap nor an overflow.
    ExpectRect({-200, -20, 400, 100}, f.Of("list/c"), "c");
}

TEST(Layout, FramesRebuildOnTheirOwnBeforeDrawing) {
    LayoutFixture f;
    Vertical(f, false);
    LayoutElement& a = f.Row("a", 100, 50);
    f.Row("b", 100, 50);
    // No forced rebuild in this test: the frame alone has to place the rows, with b at 300 - 50 -
    // 50 = 200.
    f.world.Step(0.02f);
    ExpectRect({-200, 200, 100, 50}, f.Of("b"), "b");
    // Setting the value moves nothing by itself. The next frame picks it up and b drops by the
    // added 100.
    a.preferredHeight = 150;
    ExpectRect({-200, 200, 100, 50}, f.Of("b"), "b before the frame");
    f.world.Step(0.02f);
    ExpectRect({-200, 100, 100, 50}, f.Of("b"), "b after the frame");
}

TEST(Layout, APressSeesTheLayoutAsItWillBeDrawn) {
    LayoutFixture f;
    Vertical(f, false);
    // The Image gives the row something to hit, as a layout element alone is not a graphic.
    f.Row("a", 100, 50).gameObject().AddComponent<Image>();
    f.Row("b", 100, 50).gameObject().AddComponent<Image>();
    // No frame yet: the rows are unplaced, but the press lays them out first.
    f.input.PointerDown(f.At({-150, 225}));
    // Once laid out, b covers x -200 to -100 and y 200 to 250, so the press is at its middle. The
    // pointer is still down here, and its record holds the graphic that took the press.
    EXPECT_EQ(f.input.Pointer(0)->pressGraphic.Get(), f.panel.Find("b")->GetComponent<Image>());
}

}  // namespace
}  // namespace breakroom::platform::ui

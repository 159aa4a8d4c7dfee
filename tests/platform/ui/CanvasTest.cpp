// Rectangles laid out by anchors, pivot, size and anchored position, the canvas's scaling to
// the screen, and the conversions between screen, canvas and local points.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectUtility.h"
#include "tests/platform/ui/UIFixture.h"

namespace breakroom::platform::ui {
namespace {

using engine::Quat;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing::UIFixture;

// Takes the expected rectangle first and the measured one second. The tolerance is a thousandth of
// a canvas unit, enough for float rounding in the layout.
void ExpectRect(const Rect& want, const Rect& got) {
    EXPECT_NEAR(want.x, got.x, 1e-3f);
    EXPECT_NEAR(want.y, got.y, 1e-3f);
    EXPECT_NEAR(want.width, got.width, 1e-3f);
    EXPECT_NEAR(want.height, got.height, 1e-3f);
}

// One set of layout inputs and the rectangle they should give. The cases fill it by position, so
// the order of the fields matters.
struct RectCase {
    const char* name;
    // The size is the anchors' span times the parent's size, plus sizeDelta. The pivot point lands
    // at the matching fraction of the anchor span, moved by anchoredPosition.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Position is the lower left corner, with y pointing up.
    Rect expected;  // in canvas space; the canvas is 1080 x 1920 centred on (0, 0)
};

class RectLayout : public ::testing::TestWithParam<RectCase> {};

// Checks a layout twice, once through the canvas's own rectangle and once through hit-testing, so
// that an object is clickable exactly where it is laid out.
TEST_P(RectLayout, PlacesTheRectangleInCanvasSpace) {
    const RectCase& c = GetParam();
    UIFixture f;
    SceneObject& o = f.world.CreateUIObject("o", &f.canvasObject);
    RectTransform& rt = *o.rectTransform();
    rt.SetAnchorMin(c.anchorMin);
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(c.expected, f.canvas.CanvasRectOf(rt));

    // Hit-testing places it the same way: inside at the corners, outside just beyond them.
    o.AddComponent<Image>();
    const Rect& e = c.expected;
    // Probes lie half a unit from an edge, far more than the rounding error, so a miss means the
    // rectangle is in the wrong place. HitAt gives the name of the object hit, or an empty name
    // for none.
    EXPECT_EQ(f.HitAt({e.x + 0.5f, e.y + 0.5f}), "o");
    EXPECT_EQ(f.HitAt({e.x + e.width - 0.5f, e.y + e.height - 0.5f}), "o");
    EXPECT_EQ(f.HitAt({e.x - 0.5f, e.y + 0.5f}), "");
    EXPECT_EQ(f.HitAt({e.x + 0.5f, e.y + e.height + 0.5f}), "");
}

// Two cases traced. StretchedAcrossOnly: width 1080 - 100 = 980, so x = -490; the pivot is at y =
// 100 and half of 80 lies below it, so y = 60. StretchedWithTopLeftPivot: the pivot sits at the
// canvas's upper left corner (-540, 960) moved by (5, -5), which is (-535, 955), and the lower
// edge is 955 - 1920 = -965. Where the anchors coincide the span is zero, and sizeDelta is the
// whole size.
INSTANTIATE_TEST_SUITE_P(Canvas, RectLayout,
                         ::testing::Values(RectCase{"CentredOnItsAnchor",
                                                    {.5f, .5f},
                                                    {.5f, .5f},
                                                    {.5f, .5f},
                                                    {100, 50},
                                                    {},
                                                    {-50, -25, 100, 50}},
                                           RectCase{"PivotAtLowerLeft",
                                                    {.5f, .5f},
                                                    {.5f, .5f},
                                                    {0, 0},
                                                    {100, 50},
                                                    {10, 20},
                                                    {10, 20, 100, 50}},
                                           RectCase{"AnchoredToLowerLeftCorner",
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {200, 100},
                                                    {},
                                                    {-540, -960, 200, 100}},
                                           RectCase{"AnchoredToUpperRightCorner",
                                                    {1, 1},
                                                    {1, 1},
                                                    {1, 1},
                                                    {100, 100},
                                                    {-10, -10},
                                                    {430, 850, 100, 100}},
                                           RectCase{"StretchedOverTheParent",
                                                    {0, 0},
                                                    {1, 1},
                                                    {.5f, .5f},
                                                    {0, 0},
                                                    {},
                                                    {-540, -960, 1080, 1920}},
                                           RectCase{"StretchedWithInsets",
                                                    {0, 0},
                                                    {1, 1},
                                                    {.5f, .5f},
                                                    {-20, -40},
                                                    {},
                                                    {-530, -940, 1060, 1880}},
                                           RectCase{"StretchedAcrossOnly",
                                                    {0, .5f},
                                                    {1, .5f},
                                                    {.5f, .5f},
                                                    {-100, 80},
                                                    {0, 100},
                                                    {-490, 60, 980, 80}},
                                           RectCase{"StretchedWithTopLeftPivot",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0, 1},
                                                    {0, 0},
                                                    {5, -5},
                                                    {-535, -965, 1080, 1920}},
                                           RectCase{"TopStripOfFixedHeight",
                                                    {0, 1},
                                                    {1, 1},
                                                    {.5f, 1},
                                                    {0, 150},
                                                    {},
                                                    {-540, 810, 1080, 150}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel covers x from -100 to 300 and y from 50 to 350. Anchors from (0, 0) to (0.5, 1) with
// no extra size give its left half, 200 by 300.
TEST(Canvas, NestedRectanglesLayOutInTheirParent) {
    UIFixture f;
    SceneObject& panel = f.Box("panel", {100, 200}, {400, 300});
    SceneObject& half = f.world.CreateUIObject("half", &panel);
    half.rectTransform()->SetAnchorMin({0, 0});
    half.rectTransform()->SetAnchorMax({0.5f, 1});
    half.rectTransform()->SetSizeDelta({0, 0});
    ExpectRect({-100, 50, 200, 300}, f.canvas.CanvasRectOf(*half.rectTransform()));
    // Scaling works about the panel's centre (100, 200), so its left edge moves from -100 to 100 -
    // 2 * 200 = -300 and its lower edge from 50 to -100. The child is scaled with it, though its
    // own fields are unchanged.
    panel.rectTransform()->SetLocalScale({2, 2, 1});
    ExpectRect({-300, -100, 400, 600}, f.canvas.CanvasRectOf(*half.rectTransform()));
}

// A screen and a match mode with the scale and canvas size they should give. The match value only
// matters for MatchWidthOrHeight; the Expand cases leave it at 0.
struct ScaleCase {
    const char* name;
    ScreenSize screen;
    CanvasScreenMatchMode mode;
    float match;
    float scale;
    Vec2 canvasSize;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, MatchesTheScreen) {
    const ScaleCase& c = GetParam();
    UIFixture f;
    f.canvas.screenMatchMode = c.mode;
    f.canvas.matchWidthOrHeight = c.match;
    // Comes after the mode and match value, so the canvas is laid out for the new screen with both
    // already in place.
    f.ui.SetScreenSize(c.screen);
    EXPECT_NEAR(f.canvas.ComputedScaleFactor(), c.scale, 1e-4f);
    // The canvas size is the screen size divided by the scale, so a smaller scale gives a larger
    // canvas.
    EXPECT_NEAR(f.canvas.size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(f.canvas.size().y, c.canvasSize.y, 1e-2f);
    // The canvas covers the screen: its corners are the screen's.
    const auto corners = RectUtility::GetWorldCorners(*f.canvasObject.rectTransform());
    // World units are screen pixels here: corner 0 is the lower left at the origin and corner 2
    // the upper right at the full screen size, whatever the scale.
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0, 1e-2f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.screen.width), 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.screen.height), 1e-2f);
    // Expanding, the whole 1080x1920 reference is inside the canvas.
    if (c.mode == CanvasScreenMatchMode::Expand) {
        // Taking the smaller ratio can only add room on one axis, so neither side may fall below
        // the reference. The slack covers float division.
        EXPECT_GE(f.canvas.size().x, 1080 - 1e-2f);
        EXPECT_GE(f.canvas.size().y, 1920 - 1e-2f);
    }
}

constexpr auto kExpand = CanvasScreenMatchMode::Expand;
constexpr auto kMatch = CanvasScreenMatchMode::MatchWidthOrHeight;

// Expand takes the smaller of width / 1080 and height / 1920. For the 1280 x 720 landscape these
// are 1.185 and 0.375, so the canvas is 1280 / 0.375 = 3413.33 wide. Matching blends the two
// ratios by powers: on the square screen they are 1 and 0.5625, and halfway gives sqrt(1 * 0.5625)
// = 0.75, not the plain average of 0.78125.
INSTANTIATE_TEST_SUITE_P(
    Canvas, CanvasScale,
    ::testing::Values(ScaleCase{"ReferenceScreen", {1080, 1920}, kExpand, 0, 1, {1080, 1920}},
                      ScaleCase{"HalfSizeScreen", {540, 960}, kExpand, 0, 0.5f, {1080, 1920}},
                      // From 9:21 portrait to 21:9 landscape the shorter side of the fit decides.
                      ScaleCase{"TallPortrait", {540, 1260}, kExpand, 0, 0.5f, {1080, 2520}},
                      ScaleCase{"WidePortrait", {720, 960}, kExpand, 0, 0.5f, {1440, 1920}},
                      ScaleCase{"Landscape", {1280, 720}, kExpand, 0, 0.375f, {3413.33f, 1920}},
                      ScaleCase{"WideLandscape", {2100, 900}, kExpand, 0, 0.46875f, {4480, 1920}},
                      ScaleCase{"SquareMatchingWidth", {1080, 1080}, kMatch, 0, 1, {1080, 1080}},
                      ScaleCase{
                          "SquareMatchingHeight", {1080, 1080}, kMatch, 1, 0.5625f, {1920, 1920}},
                      ScaleCase{"SquareHalfWay", {1080, 1080}, kMatch, 0.5f, 0.75f, {1440, 1440}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, ConstantPixelSizeUsesItsScaleFactor) {
    UIFixture f;
    f.canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    f.canvas.scaleFactor = 2;
    // The screen size has not changed, so the canvas is updated by hand to apply the new fields.
    // At two pixels per unit, 1080 x 1920 becomes 540 x 960.
    f.ui.UpdateCanvases();
    EXPECT_FLOAT_EQ(f.canvas.ComputedScaleFactor(), 2);
    EXPECT_EQ(f.canvas.size(), (Vec2{540, 960}));
}

// One zero side is enough to refuse the whole size: the valid height of 100 must not be taken over
// either, and the logged error names the size.
TEST(Canvas, RefusesAnEmptyScreenAndKeepsTheLastSize) {
    UIFixture f;
    engine::LogCapture log(f.world.log);
    f.ui.SetScreenSize({0, 100});
    EXPECT_EQ(f.ui.screenSize(), (ScreenSize{1080, 1920}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "0x100"));
}

TEST(Canvas, ScreenCanvasAndLocalPointsConvertBothWays) {
    UIFixture f;
    f.ui.SetScreenSize({540, 960});  // half scale: one canvas unit is half a pixel
    // Screen points start at the lower left corner and canvas points at the centre, so (270, 480)
    // on a 540 x 960 screen is the canvas origin.
    EXPECT_EQ(f.canvas.ScreenToCanvasPoint({270, 480}), (Vec2{0, 0}));
    EXPECT_EQ(f.canvas.ScreenToCanvasPoint({0, 0}), (Vec2{-540, -960}));
    // Going back, x = 100 * 0.5 + 270 = 320 and y = -200 * 0.5 + 480 = 380.
    EXPECT_EQ(f.canvas.CanvasToScreenPoint({100, -200}), (Vec2{320, 380}));

    SceneObject& box = f.Box("box", {100, 100}, {200, 100});
    box.rectTransform()->SetLocalRotation(Quat::Euler(0, 0, 90));
    // Rotated a quarter turn anticlockwise: the box's local +x points up the canvas.
    const Vec2 local = f.canvas.CanvasToLocalPoint(*box.rectTransform(), {100, 150});
    // The point lies 50 above the box's centre (100, 100), which is 50 along the turned local x
    // axis.
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // Converting back must give the point started from, so the two directions are true inverses
    // under rotation.
    const Vec2 back = f.canvas.LocalToCanvasPoint(*box.rectTransform(), local);
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, 150, 1e-3f);
    // Turned upright, the 200 x 100 box covers x from 50 to 150 and y from 0 to 200. Ignoring the
    // rotation would swap both answers.
    EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(*box.rectTransform(), f.At({100, 190})));
    EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(*box.rectTransform(), f.At({190, 100})));
}

// Turned a quarter about y, the rectangle's plane lies along the line of sight, so a screen point
// matches no single point on it.
TEST(Canvas, AnEdgeOnRectangleHasNoLocalPoint) {
    UIFixture f;
    SceneObject& box = f.Box("box", {}, {100, 100});
    box.rectTransform()->SetLocalRotation(Quat::Euler(0, 90, 0));
    // An arbitrary value that shows whether a failed conversion writes to its output; it must not.
    Vec2 local{7, 7};
    EXPECT_FALSE(
        RectUtility::ScreenPointToLocalPointInRectangle(*box.rectTransform(), f.At({}), local));
    EXPECT_EQ(local, (Vec2{7, 7}));
    box.rectTransform()->SetLocalScale({0, 0, 0});
    // The rotation is undone so that the zero scale alone causes the second failure: it squashes
    // the rectangle to a point, which cannot be inverted.
    box.rectTransform()->SetLocalRotation(Quat::Identity());
    EXPECT_FALSE(
        RectUtility::ScreenPointToLocalPointInRectangle(*box.rectTransform(), f.At({}), local));
}

// The hit test places objects in one pass down the tree; the engine climbs each object's
// parents. Over a grid of points on a tree of moved, scaled, rotated and tilted rectangles the
// two must agree on every point.
TEST(Canvas, HitTestingAgreesWithTheEngineMatrices) {
    UIFixture f;
    // This branch is rotated and scaled unevenly, so its descendants combine rotation with
    // stretch, which a simple scale and offset cannot describe.
    SceneObject& a = f.Box("a", {-100, 50}, {500, 400});
    a.rectTransform()->SetLocalRotation(Quat::Euler(0, 0, 30));
    a.rectTransform()->SetLocalScale({1.5f, 0.8f, 1});
    SceneObject& b = f.Box("b", {40, -30}, {200, 120}, &a);
    b.rectTransform()->SetPivot({0.2f, 0.9f});
    // Turning about x as well as z tilts b out of the canvas plane, so it is seen foreshortened.
    b.rectTransform()->SetLocalRotation(Quat::Euler(40, 0, -15));
    b.rectTransform()->SetLocalPosition({0, 0, 30});
    SceneObject& c = f.world.CreateUIObject("c", &b);
    c.rectTransform()->SetAnchorMin({0.1f, 0.2f});
    c.rectTransform()->SetAnchorMax({0.7f, 0.9f});
    c.rectTransform()->SetSizeDelta({-10, 20});
    c.rectTransform()->SetLocalRotation(Quat::Euler(0, 35, 10));
    // An ordinary object without a rectangle between two that have one. It cannot be hit itself,
    // but its position and scale must still carry down to d.
    SceneObject& plain = f.world.CreateObject("plain", &a);
    plain.transform().SetLocalPosition({-60, 80, 5});
    plain.transform().SetLocalScale({0.5f, 2, 1});
    SceneObject& d = f.world.CreateUIObject("d", &plain);
    d.rectTransform()->SetSizeDelta({150, 60});
    // An unrotated branch, scaled, mirrored and pivoted, which the walk keeps as scale and offset.
    SceneObject& e = f.Box("e", {250, -400}, {300, 200});
    e.rectTransform()->SetLocalScale({1.3f, 0.7f, 1});
    e.rectTransform()->SetPivot({0.8f, 0.1f});
    SceneObject& g = f.world.CreateUIObject("g", &e);
    g.rectTransform()->SetAnchorMin({0.2f, 0});
    g.rectTransform()->SetAnchorMax({0.9f, 0.6f});
    g.rectTransform()->SetSizeDelta({30, -10});
    // The negative x scale mirrors the rectangle, so its left and right edges change places; a
    // containment check that assumes min < max would fail here.
    g.rectTransform()->SetLocalScale({-1, 1.5f, 1});
    std::vector<SceneObject*> objects{&a, &b, &c, &d, &e, &g};
    for (SceneObject* o : objects)
        o->AddComponent<Image>();

    int hits = 0;
    // The steps of 17 and 13 are whole numbers, so the coordinates stay exact in float. The grid
    // has 83 rows of 84 points, 6972 in all.
    for (float y = -700; y <= 700; y += 17) {
        for (float x = -540; x <= 540; x += 13) {
            const Vec2 screen = f.At({x, y});
            std::string expected;
            // Reverse drawing order: later siblings cover earlier ones and children cover their
            // parents. The first rectangle that contains the point is therefore the expected hit.
            // A new shape has to be put in at its proper place.
            for (SceneObject* o : {&g, &e, &d, &c, &b, &a}) {  // topmost first
                if (RectUtility::RectangleContainsScreenPoint(*o->rectTransform(), screen)) {
                    expected = o->name();
                    break;
                }
            }
            // Asserts rather than expects, so the first disagreement ends the test with its
            // coordinates instead of flooding the output.
            ASSERT_EQ(f.HitAt({x, y}), expected) << "at " << x << ", " << y;
            hits += expected.empty() ? 0 : 1;
        }
    }
    // Two empty answers also agree, so without a floor on the hits the loop could pass while
    // touching nothing.
    EXPECT_GT(hits, 500);  // the grid did cross the shapes
}

}  // namespace
}  // namespace breakroom::platform::ui

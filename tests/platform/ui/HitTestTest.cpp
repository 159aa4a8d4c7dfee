// Which graphic a screen point finds: drawing order, masks, the ring's band, and what lets a
// point pass through (not a raycast target, a group that does not block, hidden or disabled).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RingGraphic.h"
#include "tests/platform/ui/UIFixture.h"

namespace breakroom::platform::ui {
namespace {

using engine::SceneObject;
using engine::Vec2;
using testing::UIFixture;

// "back", then "front" as a later sibling over the same square, with "child" inside "back".
struct Stack {
    // Must come first, since the boxes are built through it, and back must come before child,
    // which is placed under it.
    UIFixture f;
    Image& back = f.ImageBox("back", {0, 0}, {400, 400});
    // Covers x -175 to -125, clear of front, so {-150, 0} meets only child and back.
    Image& child = f.ImageBox("child", {-150, 0}, {50, 50}, &back.gameObject());
    // Covers x -100 to 300 while back covers -200 to 200. So {50, 0} lies on both, and {-120, 100}
    // lies on back alone.
    Image& front = f.ImageBox("front", {100, 0}, {400, 400});
};

struct HitCase {
    const char* name;
    // Runs on a newly built Stack before the point is tried. Cases that test the plain arrangement
    // leave it untouched.
    std::function<void(Stack&)> change;
    Vec2 at;
    const char* expected;
};

class HitOrder : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitOrder, FindsTheTopmostGraphicThatTakesInput) {
    // Built anew for each case, so one case's change cannot reach another.
    Stack s;
    GetParam().change(s);
    EXPECT_EQ(s.f.HitAt(GetParam().at), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    UIInput, HitOrder,
    ::testing::Values(
        HitCase{"LaterSiblingIsOnTop", [](Stack&) {}, {50, 0}, "front"},
        HitCase{"OnlyTheBackOneThere", [](Stack&) {}, {-120, 100}, "back"},
        HitCase{"ChildIsOverItsParent", [](Stack&) {}, {-150, 0}, "child"},
        HitCase{"NothingOutside", [](Stack&) {}, {600, 0}, ""},
        HitCase{"MovingToFirstSiblingPutsItBehind",
                [](Stack& s) { s.front.gameObject().SetSiblingIndex(0); },
                {50, 0},
                "back"},
        HitCase{"NotARaycastTargetLetsThePointThrough",
                [](Stack& s) { s.front.raycastTarget = false; },
                {50, 0},
                "back"},
        HitCase{"ADisabledGraphicTakesNothing",
                [](Stack& s) { s.front.SetEnabled(false); },
                {50, 0},
                "back"},
        HitCase{"AnInactiveObjectTakesNothing",
                [](Stack& s) { s.front.gameObject().SetActive(false); },
                {50, 0},
                "back"},
        HitCase{"AnInactiveParentHidesItsChildren",
                [](Stack& s) { s.back.gameObject().SetActive(false); },
                {-150, 0},
                ""},
        HitCase{"AGroupThatDoesNotBlockLetsThePointThrough",
                [](Stack& s) {
                    s.front.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                },
                {50, 0},
                "back"},
        HitCase{"ANonBlockingParentGroupCoversItsChildren",
                [](Stack& s) {
                    // The group sits on back and covers back itself as well as child. The point is
                    // outside front, so nothing is left to take it.
                    s.back.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                },
                {-150, 0},
                ""},
        HitCase{"ATransparentGraphicStillTakesInput",
                [](Stack& s) {
                    // Both ways of fading are set to zero, the graphic's own colour and the
                    // group's alpha. Neither has a say in what can be hit.
                    s.front.color.a = 0;
                    s.front.gameObject().AddComponent<CanvasGroup>().alpha = 0;
                },
                {50, 0},
                "front"},
        HitCase{
            "ANonInteractableGroupStillTakesTheHit",
            [](Stack& s) { s.front.gameObject().AddComponent<CanvasGroup>().interactable = false; },
            {50, 0},
            "front"},
        HitCase{"AMaskClipsChildrenToItsRectangle",
                [](Stack& s) {
                    // The mask cuts at the edges of back, so its left limit is x = -200.
                    s.back.gameObject().AddComponent<RectMask>();
                    // The child now covers x -245 to -195. The point at -230 is on the child but
                    // beyond the mask, so the child may not take it.
                    s.child.rectTransform()->SetAnchoredPosition({-220, 0});  // half outside
                },
                {-230, 0},
                ""},
        HitCase{"InsideTheMaskTheChildStillTakesIt",
                [](Stack& s) {
                    s.back.gameObject().AddComponent<RectMask>();
                    // Only the strip from -200 to -195 is both on the child and inside the mask,
                    // and -198 falls in it.
                    s.child.rectTransform()->SetAnchoredPosition({-220, 0});
                },
                {-198, 0},
                "child"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIInput, HigherSortingOrderCanvasIsOnTop) {
    UIFixture f;
    f.ImageBox("under", {}, {100, 100});
    SceneObject& overlayObject = f.world.CreateUIObject("Overlay");
    // A second canvas beside the fixture's own, so two boxes at the same point belong to different
    // canvases.
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    f.ImageBox("over", {}, {100, 100}, &overlayObject);
    EXPECT_EQ(f.HitAt({}), "over");  // same order: the later canvas
    // The order is compared before creation order, so the later canvas now falls behind.
    overlay.sortingOrder = -1;
    EXPECT_EQ(f.HitAt({}), "under");
    overlay.SetEnabled(false);
    EXPECT_EQ(f.HitAt({}), "under");
}

TEST(UIInput, AllHitsComeTopmostFirst) {
    Stack s;
    std::vector<UIHit> hits;
    s.f.input.HitTestAll(s.f.At({-150, 0}), hits);
    // Front starts at x = -100 and does not reach this point, which leaves the child and its
    // parent.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, &s.child);
    EXPECT_EQ(hits[1].graphic, &s.back);
    // The local point is measured on the hit graphic, not the canvas: canvas x -150 is the middle
    // of the child, so it reads 0.
    EXPECT_NEAR(hits[0].localPoint.x, 0, 1e-4f);
}

TEST(UIInput, TheRingTakesHitsOnItsBandOnly) {
    UIFixture f;
    f.ImageBox("back", {}, {300, 300});
    auto& ring = f.Box("ring", {}, {200, 200}).AddComponent<RingGraphic>();
    // The thickness is a fraction of the outer radius: 0.25 of 100 gives a band 25 wide.
    ring.thickness = 0.25f;  // band from radius 75 to 100
    EXPECT_EQ(f.HitAt({90, 0}), "ring");
    EXPECT_EQ(f.HitAt({0, -80}), "ring");
    EXPECT_EQ(f.HitAt({0, 0}), "back");
    // The distance from the centre is about 134, past the outer radius of 100, though both
    // coordinates are within the square.
    EXPECT_EQ(f.HitAt({95, 95}), "back");  // inside the square, outside the circle
}

TEST(UIInput, GraphicsOutsideAnyCanvasAreNotHit) {
    UIFixture f;
    // Has no parent and gets no Canvas, so its Image belongs to no canvas, although it is active
    // and enabled.
    SceneObject& loose = f.world.CreateUIObject("loose");
    loose.AddComponent<Image>();
    loose.rectTransform()->SetLocalPosition({540, 960, 0});
    EXPECT_EQ(f.HitAt({}), "");
}

TEST(UIInput, ADestroyedGraphicIsForgotten) {
    UIFixture f;
    Image& a = f.ImageBox("a", {}, {100, 100});
    f.world.Destroy(a.gameObject());
    // The test lets a frame pass after Destroy before it looks, so it makes no demand on hits
    // within the same frame.
    f.world.Step(0.02f);
    EXPECT_EQ(f.HitAt({}), "");
}

}  // namespace
}  // namespace breakroom::platform::ui

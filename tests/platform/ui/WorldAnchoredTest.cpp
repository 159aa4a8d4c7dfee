// Interface roots anchored in the 3D world: which objects count as one, how their graphics are
// placed when a renderer puts the root on the screen, the frame's layout pass over them, and
// the scale they are drawn at.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {
namespace {

using engine::Mat4;
using engine::Quat;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A world with a plain 3D object standing in for a character, and no canvas.
struct AnchoredFixture {
    // Members initialise in declaration order, so the world must stay first: the system and the
    // character are both taken from it.
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    UISystem& ui = world.Service<UISystem>();
    SceneObject& character = world.CreateObject("Character");

    // A null parent makes a rectangle at the top level. Only the size is set here, so a test that
    // cares about position sets it itself or leaves it to a layout group.
    SceneObject& Rect(std::string name, SceneObject* parent, Vec2 size) {
        SceneObject& o = world.CreateUIObject(std::move(name), parent);
        o.rectTransform()->SetSizeDelta(size);
        return o;
    }
    // Names come out in the order the system appended the roots, so comparing the result with a
    // list checks order and duplicates as well as membership.
    std::vector<std::string> RootNames() {
        std::vector<RectTransform*> roots;
        ui.CollectWorldAnchoredRoots(roots);
        std::vector<std::string> names;
        for (RectTransform* rt : roots)
            names.push_back(rt->gameObject().name());
        return names;
    }
};

// `name` becomes the suffix of the generated test name, so it must be unique in the suite and made
// of letters, digits or underscores. `roots` is the exact list expected, in order; an empty one
// means that nothing may be collected.
struct RootCase {
    const char* name;
    std::function<void(AnchoredFixture&)> build;
    std::vector<std::string> roots;
};

class AnchoredRoots : public ::testing::TestWithParam<RootCase> {};

TEST_P(AnchoredRoots, AreTheRectanglesUnderPlainObjectsOutsideCanvases) {
    // Each case builds its scene in a new world, so objects and the order of enabling do not carry
    // over from one case to the next.
    AnchoredFixture f;
    GetParam().build(f);
    EXPECT_EQ(f.RootNames(), GetParam().roots);
}

INSTANTIATE_TEST_SUITE_P(
    WorldAnchored, AnchoredRoots,
    ::testing::Values(RootCase{"ATagWithItsGraphicsBelowItIsOneRoot",
                               [](AnchoredFixture& f) {
                                   SceneObject& tag = f.Rect("Tag", &f.character, {300, 48});
                                   f.Rect("Flag", &tag, {40, 28}).AddComponent<Image>();
                                   // Border is both a graphic and the parent of one. Three images
                                   // are found below Tag, yet each leads up to the same topmost
                                   // rectangle, which must be listed once.
                                   SceneObject& border = f.Rect("Border", &tag, {44, 32});
                                   border.AddComponent<Image>();
                                   f.Rect("Inner", &border, {40, 28}).AddComponent<Image>();
                               },
                               {"Tag"}},
                      RootCase{"TagsListInTheOrderTheirFirstGraphicWasEnabled",
                               [](AnchoredFixture& f) {
                                   SceneObject& other = f.world.CreateObject("Other");
                                   // Creation order and listing order are set against each other:
                                   // Second is created before First, but the image on A, below
                                   // First, is enabled before the one on Second. First's own image
                                   // comes last and changes nothing, since A has already brought
                                   // its root in.
                                   SceneObject& second = f.Rect("Second", &other, {10, 10});
                                   SceneObject& first = f.Rect("First", &f.character, {10, 10});
                                   f.Rect("A", &first, {5, 5}).AddComponent<Image>();
                                   second.AddComponent<Image>();
                                   first.AddComponent<Image>();
                               },
                               {"First", "Second"}},
                      RootCase{"ATagBelowABoneDeepInTheCharacterCounts",
                               [](AnchoredFixture& f) {
                                   // The plain parent can be at any depth: Tag hangs from Head,
                                   // which hangs from Hips, and only the step from rectangle to
                                   // plain object makes Tag a root.
                                   SceneObject& hips = f.world.CreateObject("Hips", &f.character);
                                   SceneObject& head = f.world.CreateObject("Head", &hips);
                                   f.Rect("Tag", &head, {10, 10}).AddComponent<Image>();
                               },
                               {"Tag"}},
                      RootCase{"InterfaceUnderACanvasIsTheCanvasesToDraw",
                               [](AnchoredFixture& f) {
                                   SceneObject& canvas = f.world.CreateUIObject("Canvas");
                                   canvas.AddComponent<Canvas>();
                                   f.Rect("Panel", &canvas, {10, 10}).AddComponent<Image>();
                                   // A rectangle under a plain object inside a canvas is still the
                                   // canvas's.
                                   SceneObject& holder = f.world.CreateObject("Holder", &canvas);
                                   // Inner's direct parent is a plain object, just as a real tag's
                                   // is. Looking at the parent alone would list it, so the canvas
                                   // further up has to be taken into account.
                                   f.Rect("Inner", &holder, {10, 10}).AddComponent<Image>();
                               },
                               {}},
                      RootCase{"ACanvasUnderAPlainObjectCoversTheScreenInstead",
                               [](AnchoredFixture& f) {
                                   // Without its Canvas component this rectangle would count as a
                                   // root, as it sits right under the character and has an image
                                   // below it.
                                   SceneObject& canvas = f.Rect("Canvas", &f.character, {10, 10});
                                   canvas.AddComponent<Canvas>();
                                   f.Rect("Panel", &canvas, {10, 10}).AddComponent<Image>();
                               },
                               {}},
                      RootCase{"ARectangleWithNoParentIsInNoWorldPlace",
                               [](AnchoredFixture& f) {
                                   f.Rect("Loose", nullptr, {10, 10}).AddComponent<Image>();
                               },
                               {}},
                      RootCase{"ATagWithNothingToDrawIsLeftOut",
                               [](AnchoredFixture& f) {
                                   // The tag has a size, a layout group and a child, but no
                                   // graphic anywhere, and roots are found through their graphics.
                                   SceneObject& tag = f.Rect("Tag", &f.character, {10, 10});
                                   tag.AddComponent<HorizontalLayoutGroup>();
                                   f.Rect("Empty", &tag, {10, 10});
                               },
                               {}},
                      RootCase{
                          "AnInactiveTagOrCharacterIsLeftOut",
                          [](AnchoredFixture& f) {
                              // Three ways to be switched off: the tag itself, a plain object
                              // above it, and the image component alone. Each is switched off
                              // after its image was added, so a graphic that was enabled once must
                              // drop out again.
                              SceneObject& hidden = f.Rect("Hidden", &f.character, {10, 10});
                              hidden.AddComponent<Image>();
                              hidden.SetActive(false);
                              SceneObject& away = f.world.CreateObject("Away");
                              f.Rect("Tag", &away, {10, 10}).AddComponent<Image>();
                              away.SetActive(false);
                              SceneObject& disabled = f.Rect("Disabled", &f.character, {10, 10});
                              disabled.AddComponent<Image>().SetEnabled(false);
                          },
                          {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame's layout pass lays a tag out as it would a canvas's panel, and the tag's graphics
// land where the root is put on the screen, at the scale given.
TEST(WorldAnchored, ATagIsLaidOutByTheFrameAndDrawnWhereItIsPlaced) {
    AnchoredFixture f;
    // With its origin in the middle, the tag reaches from -150 to 150 across and from -24 to 24
    // up, which the expected positions below rely on.
    SceneObject& tag = f.Rect("Tag", &f.character, {300, 48});
    auto& row = tag.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 8;
    // With control and expansion off, the children keep their own sizes and the 148 units left
    // over (300 - 44 - 8 - 100) are not shared out. Otherwise Name would not start exactly 8 units
    // after Flag.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    // Put far off on purpose: only the layout brings them into the row.
    SceneObject& flag = f.Rect("Flag", &tag, {44, 32});
    flag.rectTransform()->SetAnchoredPosition({500, 500});
    flag.AddComponent<Image>();
    SceneObject& name = f.Rect("Name", &tag, {100, 40});
    name.rectTransform()->SetAnchoredPosition({-500, -500});
    name.AddComponent<Image>();
    f.world.Step(1.0f / 60);

    std::vector<UIDrawItem> items(1);  // appended after what is there
    // A local point (x, y) of the tag lands at (500 + 2x, 400 + 2y), so its left edge at -150 goes
    // to 200 and its top edge at 24 goes to 448.
    const Mat4 toScreen = Mat4::TRS({500, 400, 0}, Quat::Identity(), {2, 2, 2});
    f.ui.AppendDrawList(*tag.rectTransform(), toScreen, items);
    // An assertion that ends the test, because the loop below indexes up to items[2]. The first
    // item is the placeholder, whose null graphic shows that it was left as it was.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, nullptr);
    // Sizes are the children's own times the scale of 2, so Flag's 44 by 32 becomes 88 by 64. Name
    // starts one flag and one gap further on, at 200 + 52 * 2 = 304. Both share the top of 448, as
    // the row lines them up along the upper edge.
    struct Want {
        const char* name;
        float left, top, width, height;  // screen pixels, y up
    };
    // The row starts at the tag's left edge (500 - 150 * 2) and top edge (400 + 24 * 2).
    const Want want[] = {{"Flag", 200, 448, 88, 64}, {"Name", 200 + (44 + 8) * 2, 448, 200, 80}};
    for (std::size_t i = 0; i < 2; ++i) {
        const UIDrawItem& item = items[i + 1];
        ASSERT_NE(item.graphic, nullptr);
        EXPECT_EQ(item.graphic->gameObject().name(), want[i].name);
        EXPECT_EQ(item.canvas, nullptr);
        // The item's rectangle is in the graphic's own space, so both corners go through its
        // matrix before they are compared. With y up, `hi` holds the top edge: for Flag the
        // corners are (200, 384) and (288, 448).
        const Vec3 lo = item.localToScreen.MultiplyPoint({item.rect.x, item.rect.y, 0});
        const Vec3 hi = item.localToScreen.MultiplyPoint(
            {item.rect.x + item.rect.width, item.rect.y + item.rect.height, 0});
        EXPECT_NEAR(lo.x, want[i].left, 1e-3f) << want[i].name;
        EXPECT_NEAR(hi.y, want[i].top, 1e-3f) << want[i].name;
        EXPECT_NEAR(hi.x - lo.x, want[i].width, 1e-3f) << want[i].name;
        EXPECT_NEAR(hi.y - lo.y, want[i].height, 1e-3f) << want[i].name;
        EXPECT_FALSE(item.clipped);
    }

    // An inactive part is not drawn; a canvas group above the tag fades what is.
    name.SetActive(false);
    // The group sits on the plain character, outside the root handed to the draw call, so fading
    // has to look further up than that root. No frame is stepped in between: the new list must
    // show both changes at once.
    f.character.AddComponent<CanvasGroup>().alpha = 0.5f;
    // This drops the placeholder too, so Flag is now the first item.
    items.clear();
    f.ui.AppendDrawList(*tag.rectTransform(), toScreen, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].graphic->gameObject().name(), "Flag");
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
}

TEST(WorldAnchored, TagsAreDrawnAtTheScaleOfTheScreenCanvases) {
    AnchoredFixture f;
    // Half the reference resolution in both directions, so fitting by width or by height gives the
    // same 0.5.
    f.ui.SetScreenSize({540, 960});
    // No canvas: as a canvas with the default settings would scale, the whole reference fitting.
    EXPECT_FLOAT_EQ(f.ui.ScreenScaleFactor(), 0.5f);
    SceneObject& front = f.world.CreateUIObject("Front");
    auto& top = front.AddComponent<Canvas>();
    top.sortingOrder = 5;
    // A constant pixel size ignores the screen size, so this canvas stands for exactly 3 whenever
    // it is the one chosen.
    top.scaleMode = CanvasScaleMode::ConstantPixelSize;
    top.scaleFactor = 3;
    SceneObject& back = f.world.CreateUIObject("Back");
    auto& bottom = back.AddComponent<Canvas>();
    // Matching by height gives 960 / 480 = 2, while matching by width would give 540 / 1080 = 0.5,
    // so the result shows which side was used. Back is created after Front, so creation order
    // cannot be what picks it.
    bottom.referenceResolution = {1080, 480};
    bottom.screenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
    bottom.matchWidthOrHeight = 1;
    // The first canvas in drawing order: the lowest sorting order, matched by height here.
    EXPECT_FLOAT_EQ(f.ui.ScreenScaleFactor(), 2.0f);
    // An inactive canvas no longer counts, which leaves Front and its fixed factor, again without
    // a frame in between.
    back.SetActive(false);
    EXPECT_FLOAT_EQ(f.ui.ScreenScaleFactor(), 3.0f);
}

}  // namespace
}  // namespace breakroom::platform::ui

// What graphics hand a renderer: image quads and fills, nine-slicing, effects, the ring, and
// the draw list's order and opacity.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RingGraphic.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/ShineEffect.h"
#include "tests/platform/ui/UIFixture.h"

namespace breakroom::platform::ui {
namespace {

using engine::Color;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using testing::UIFixture;

// Builds meshes from graphics and compares their vertices, indices, bounds and area with figures
// worked out by hand. ImageFixture keeps one 100 x 60 image and one mesh that Build fills again,
// so a test sets properties, builds, and reads the result through a reference that later builds
// also change. Area adds up triangles whatever their winding, so layers lying on top of each other
// count separately. The ring test splits its mesh by colour before measuring, and the draw list
// test goes through the canvas instead of one graphic.
float Area(const UIMesh& mesh) {
    float a = 0;
    // Testing i + 2 against the size lets an empty mesh give zero area; size() - 2 would wrap
    // round, being unsigned.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 p = mesh.vertices[mesh.indices[i]].position;
        const Vec2 q = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec2 r = mesh.vertices[mesh.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// Members initialise in the order written: the sprite takes the texture's address, so it must come
// after it. The image is centred on the origin and runs from (-50, -30) to (50, 30).
struct ImageFixture : UIFixture {
    Texture& texture = world.resources.Emplace<Texture>("t", 30, 30, std::vector<std::uint8_t>{});
    Sprite& sprite = world.resources.Emplace<Sprite>("s", SpriteDesc{.texture = &texture});
    Image& image = ImageBox("image", {}, {100, 60});
    UIMesh mesh;
    ImageFixture() { image.sprite = &sprite; }
    const UIMesh& Build() {
        image.BuildMesh(mesh);
        return mesh;
    }
};

TEST(ImageMesh, SimpleIsOneQuadOverTheRectangle) {
    ImageFixture f;
    f.image.color = Color::Red();
    const UIMesh& m = f.Build();
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.Bounds(), (Rect{-50, -30, 100, 60}));
    EXPECT_EQ(m.vertices[2].uv, (Vec2{1, 1}));
    EXPECT_EQ(m.vertices[0].color, Color::Red());
    EXPECT_EQ(f.image.mainTexture(), &f.texture);
}

TEST(ImageMesh, PreserveAspectFitsTheSpriteShape) {
    ImageFixture f;
    f.image.preserveAspect = true;  // a square sprite in a 100 x 60 rectangle
    // The height is the tighter side: min(100 / 30, 60 / 30) = 2 scales the 30 x 30 sprite to 60 x
    // 60, centred.
    EXPECT_EQ(f.Build().Bounds(), (Rect{-30, -30, 60, 60}));
}

// What origin means depends on the method: 0 and 1 are left and right for Horizontal, 1 is the top
// for Vertical, and 0 and 2 are bottom and top for Radial360.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    Rect bounds;
    float area;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, DrawsTheFilledShare) {
    ImageFixture f;
    f.image.type = ImageType::Filled;
    f.image.fillMethod = GetParam().method;
    f.image.fillOrigin = GetParam().origin;
    f.image.fillAmount = GetParam().amount;
    const UIMesh& m = f.Build();
    EXPECT_NEAR(Area(m), GetParam().area, 1e-2f);
    // The empty case has no bounds worth comparing and leaves them as {}.
    if (GetParam().area > 0) {
        const Rect b = m.Bounds();
        EXPECT_NEAR(b.x, GetParam().bounds.x, 1e-3f);
        EXPECT_NEAR(b.y, GetParam().bounds.y, 1e-3f);
        EXPECT_NEAR(b.width, GetParam().bounds.width, 1e-3f);
        EXPECT_NEAR(b.height, GetParam().bounds.height, 1e-3f);
    }
}

// Areas are shares of 100 x 60 = 6000, and an amount of 7 counts as 1. Radial angles are stretched
// with the rectangle: an eighth of a turn ends at the corner (-50, -30), not at a true 45 degrees,
// which gives the triangle (0, 0), (0, -30), (-50, -30) of area 50 * 30 / 2 = 750.
INSTANTIATE_TEST_SUITE_P(
    ImageMesh, ImageFill,
    ::testing::Values(
        FillCase{"QuarterFromTheLeft", FillMethod::Horizontal, 0, 0.25f, {-50, -30, 25, 60}, 1500},
        FillCase{"QuarterFromTheRight", FillMethod::Horizontal, 1, 0.25f, {25, -30, 25, 60}, 1500},
        FillCase{"HalfFromTheTop", FillMethod::Vertical, 1, 0.5f, {-50, 0, 100, 30}, 3000},
        FillCase{"NothingAtZero", FillMethod::Vertical, 0, 0, {}, 0},
        FillCase{"HeldToOne", FillMethod::Horizontal, 0, 7, {-50, -30, 100, 60}, 6000},
        // Round from the bottom, clockwise: half a turn covers the left half.
        FillCase{
            "RadialHalfFromTheBottom", FillMethod::Radial360, 0, 0.5f, {-50, -30, 50, 60}, 3000},
        // An eighth of a turn from the bottom, clockwise, reaches the lower-left corner.
        FillCase{"RadialEighth", FillMethod::Radial360, 0, 0.125f, {-50, -30, 50, 30}, 750},
        FillCase{"RadialQuarterFromTheTop", FillMethod::Radial360, 2, 0.25f, {0, 0, 50, 30}, 1500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageMesh, CounterClockwiseRadialGoesTheOtherWay) {
    ImageFixture f;
    f.image.type = ImageType::Filled;
    // Method and origin keep their defaults here, so the expected half depends on those defaults
    // as well as on the direction.
    f.image.fillClockwise = false;
    f.image.fillAmount = 0.5f;
    const Rect b = f.Build().Bounds();  // the right half
    EXPECT_NEAR(b.x, 0, 1e-4f);
    EXPECT_NEAR(b.width, 50, 1e-4f);
    EXPECT_NEAR(b.height, 60, 1e-4f);
}

TEST(ImageMesh, SlicedKeepsTheBordersAtTheirSize) {
    ImageFixture f;
    f.image.type = ImageType::Sliced;
    // The border takes 10 of the sprite's 30 pixels, so the inner corner of the first quad has u =
    // 10 / 30.
    f.sprite.SetBorder({10, 10, 10, 10});
    const UIMesh& m = f.Build();
    ASSERT_EQ(m.vertices.size(), 36u);  // nine quads
    EXPECT_EQ(Rect(m.vertices[0].position.x, m.vertices[0].position.y,
                   m.vertices[2].position.x - m.vertices[0].position.x,
                   m.vertices[2].position.y - m.vertices[0].position.y),
              (Rect{-50, -30, 10, 10}));
    EXPECT_NEAR(m.vertices[2].uv.x, 1.0f / 3, 1e-6f);
    // Without the centre, eight quads of four vertices remain.
    f.image.fillCenter = false;
    EXPECT_EQ(f.Build().vertices.size(), 32u);
    // Two borders of 10 need 20 units but only 15 are there, so they shrink by 15 / 20 and each
    // becomes 7.5 wide.
    f.image.rectTransform()->SetSizeDelta({15, 15});  // smaller than the borders
    f.image.fillCenter = true;
    EXPECT_NEAR(f.Build().vertices[2].position.x - f.mesh.vertices[0].position.x, 7.5f, 1e-4f);
}

TEST(Effects, AShadowIsACopyUnderneathMovedAndRecoloured) {
    ImageFixture f;
    f.image.color = Color{1, 1, 1, 0.5f};
    auto& shadow = f.image.gameObject().AddComponent<Shadow>();
    // Vertex 0 of the copy moves from (-50, -30) to (-47, -34). The shadow's colour is left at its
    // default, and its alpha is halved by the image's 0.5.
    shadow.effectDistance = {3, -4};
    const UIMesh& m = f.Build();
    ASSERT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.vertices[0].position, (Vec2{-47, -34}));
    EXPECT_EQ(m.vertices[0].color, (Color{0, 0, 0, 0.25f}));  // alpha times the graphic's
    EXPECT_EQ(m.vertices[4].position, (Vec2{-50, -30}));      // the graphic itself on top
    EXPECT_EQ(m.indices.size(), 12u);
    // The copy holds vertices 0 to 3, so the graphic's own indices have to be shifted by 4.
    EXPECT_EQ(m.indices[6], 4u);
    shadow.SetEnabled(false);
    EXPECT_EQ(f.Build().vertices.size(), 4u);
}

TEST(Effects, AnOutlineIsFourShadowsAndFindsAsAShadow) {
    ImageFixture f;
    auto& outline = f.image.gameObject().AddComponent<Outline>();
    outline.effectColor = Color::Blue();
    const UIMesh& m = f.Build();
    // Four copies and the graphic make five quads; the graphic comes last, at vertices 16 to 19,
    // and keeps its own white.
    ASSERT_EQ(m.vertices.size(), 20u);
    EXPECT_EQ(m.vertices[16].color, Color::White());
    EXPECT_NEAR(Area(m), 5 * 6000.0f, 1e-2f);
    EXPECT_EQ(f.image.gameObject().GetComponent<Shadow>(), &outline);
}

TEST(Effects, TheShineSweepsWhileEnabled) {
    ImageFixture f;
    auto& shine = f.image.gameObject().AddComponent<ShineEffect>();
    // One cycle lasts two seconds, sweep then pause. The checks fall at 0.5 s in the sweep, 1.5 s
    // in the pause and 2.5 s in the second sweep.
    shine.duration = 1;
    shine.loopDelay = 1;
    f.world.StepFrames(25, 0.02f);  // half a second
    EXPECT_TRUE(shine.sweeping());
    EXPECT_NEAR(shine.location(), 0.5f, 0.03f);
    f.world.StepFrames(50, 0.02f);  // into the pause
    EXPECT_FALSE(shine.sweeping());
    f.world.StepFrames(50, 0.02f);  // the next sweep
    EXPECT_TRUE(shine.sweeping());
    // Disabling ends the sweep at once, without another frame.
    shine.SetEnabled(false);
    EXPECT_FALSE(shine.sweeping());
}

TEST(RingMesh, ProgressIsDrawnInItsColourFromTheStart) {
    UIFixture f;
    auto& ring = f.Box("ring", {}, {200, 200}).AddComponent<RingGraphic>();
    ring.progress = 0.25f;
    ring.progressColor = Color::Green();
    ring.color = Color::Black();
    UIMesh mesh;
    ring.BuildMesh(mesh);
    UIMesh done, rest;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // The first vertex decides for the whole triangle. Its corners are then copied unshared,
        // so each part is a mesh of its own that Area can measure.
        UIMesh& into = mesh.vertices[mesh.indices[i]].color == Color::Green() ? done : rest;
        for (int k = 0; k < 3; ++k) {
            into.vertices.push_back(mesh.vertices[mesh.indices[i + static_cast<std::size_t>(k)]]);
            into.indices.push_back(static_cast<std::uint32_t>(into.vertices.size() - 1));
        }
    }
    // The box gives an outer radius of 100 and the band is 20 wide. Its area is about 11310, and
    // the 1% tolerance leaves room for arcs drawn as straight segments.
    const float band = engine::kPi * (100 * 100 - 80 * 80);
    EXPECT_NEAR(Area(done), band / 4, band * 0.01f);
    EXPECT_NEAR(Area(rest), band * 3 / 4, band * 0.01f);
    // From the top, clockwise: the first quarter is the upper-right one.
    for (const UIVertex& v : done.vertices) {
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
    }
}

TEST(DrawList, ComesBackToFrontWithTheGroupsOpacity) {
    UIFixture f;
    Image& back = f.ImageBox("back", {}, {400, 400});
    back.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& child = f.ImageBox("child", {}, {50, 50}, &back.gameObject());
    Image& front = f.ImageBox("front", {100, 0}, {100, 100});
    Image& hidden = f.ImageBox("hidden", {}, {10, 10});
    // A disabled graphic must not reach the list at all, which is why three items are expected
    // from four images.
    hidden.SetEnabled(false);
    std::vector<UIDrawItem> items;
    f.ui.CollectDrawList(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, &back);
    EXPECT_EQ(items[1].graphic, &child);
    EXPECT_EQ(items[2].graphic, &front);
    // The child has no group of its own and takes the 0.5 from its parent; "front" is outside that
    // group and stays at 1.
    EXPECT_FLOAT_EQ(items[1].alpha, 0.5f);
    EXPECT_FLOAT_EQ(items[2].alpha, 1);
    // Local (0, 0) of "front" is its centre, canvas (100, 0): screen (640, 960).
    const engine::Vec3 p = items[2].localToScreen.MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(p.x, 640, 1e-3f);
    EXPECT_NEAR(p.y, 960, 1e-3f);
}

}  // namespace
}  // namespace breakroom::platform::ui

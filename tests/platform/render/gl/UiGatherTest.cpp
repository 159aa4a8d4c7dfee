// Interface anchored in the 3D world (a name tag under a character), drawn offscreen: where it
// lands, what it shows, what covers what, and when it is not drawn at all.

#include "platform/render/gl/UiGather.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define BREAKROOM_LSAN_OFF() __lsan_disable()
#define BREAKROOM_LSAN_ON() __lsan_enable()
#else
#define BREAKROOM_LSAN_OFF()
#define BREAKROOM_LSAN_ON()
#endif

namespace breakroom::platform::render::gl {
namespace {

using namespace engine;

constexpr int kWidth = 200, kHeight = 150;

// A screen rectangle in pixels, y up from the bottom edge.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool empty() const { return x1 < x0; }
    void Add(int column, int rowFromTop) {
        x0 = std::min(x0, static_cast<float>(column));
        x1 = std::max(x1, static_cast<float>(column + 1));
        y0 = std::min(y0, static_cast<float>(kHeight - rowFromTop - 1));
        y1 = std::max(y1, static_cast<float>(kHeight - rowFromTop));
    }
    bool Holds(const Box& inner, float margin) const {
        return inner.x0 >= x0 - margin && inner.x1 <= x1 + margin && inner.y0 >= y0 - margin &&
               inner.y1 <= y1 + margin;
    }
};

void ExpectBox(const Box& want, const Box& got, const std::string& what) {
    EXPECT_NEAR(got.x0, want.x0, 1.5f) << what;
    EXPECT_NEAR(got.x1, want.x1, 1.5f) << what;
    EXPECT_NEAR(got.y0, want.y0, 1.5f) << what;
    EXPECT_NEAR(got.y1, want.y1, 1.5f) << what;
}

// What kinds of pixel a picture holds and where: the bounds of each kind.
struct Pixels {
    Box green, white, red, blue, drawn;  // drawn: anything but the black background
    std::size_t whiteCount = 0;
};

Pixels Survey(const Image& img) {
    Pixels p;
    for (int row = 0; row < img.height; ++row) {
        for (int col = 0; col < img.width; ++col) {
            const std::uint8_t* px =
                &img.rgba[(static_cast<std::size_t>(row) * img.width + col) * 4];
            const int r = px[0], g = px[1], b = px[2];
            if (r + g + b > 40)
                p.drawn.Add(col, row);
            if (g > 150 && r < 90 && b < 90)
                p.green.Add(col, row);
            if (r > 150 && g < 90 && b < 90)
                p.red.Add(col, row);
            if (b > 150 && r < 90 && g < 90)
                p.blue.Add(col, row);
            if (r > 150 && g > 150 && b > 150) {
                p.white.Add(col, row);
                ++p.whiteCount;
            }
        }
    }
    return p;
}

// A black world seen by a camera at the origin looking along +Z, with an empty screen canvas
// of two pixels per canvas unit, so tags are drawn at twice their size.
struct TagScene : ::testing::Test {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<WorldRenderer> renderer;
    World world{WorldDesc{.consoleLog = false}};
    camera::Camera* camera = nullptr;

    // The software GL driver keeps allocations until exit (see GlRendererTest).
    void SetUp() override {
        BREAKROOM_LSAN_OFF();
        auto made = OffscreenContext::Create();
        if (!made)
            GTEST_SKIP() << made.ErrorMessage();
        context = std::move(*made);
        auto gl = GlRenderer::Create();
        ASSERT_TRUE(gl) << gl.ErrorMessage();
        renderer = std::make_unique<WorldRenderer>(std::move(*gl));

        auto& screen = world.Service<camera::Screen>();
        screen.width = kWidth;
        screen.height = kHeight;
        auto& camObj = world.CreateObject("Main Camera");
        camObj.SetTag("MainCamera");
        camera = &camObj.AddComponent<camera::Camera>();
        camera->backgroundColor = Color::Black();
        auto& canvas = world.CreateUIObject("Canvas").AddComponent<ui::Canvas>();
        canvas.scaleMode = ui::CanvasScaleMode::ConstantPixelSize;
        canvas.scaleFactor = 2;
        auto font = ui::Font::Load(std::string(BREAKROOM_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
        ASSERT_TRUE(font) << font.ErrorMessage();
        (*font)->SetName("DejaVuSans");
        world.resources.Add(std::move(*font));
    }
    void TearDown() override {
        renderer.reset();
        context.reset();
        BREAKROOM_LSAN_ON();
    }

    // A 40 x 16 tag under `character`: a 12 x 12 flag, then a white "HI" in a 26 x 16 label,
    // in a row from the top-left corner with 2 units between. The parts start off elsewhere:
    // only the layout puts them in the row.
    SceneObject& Tag(SceneObject& character, Color flagColor = Color::Green()) {
        SceneObject& tag = world.CreateUIObject("Tag", &character);
        tag.rectTransform()->SetSizeDelta({40, 16});
        auto& row = tag.AddComponent<ui::HorizontalLayoutGroup>();
        row.spacing = 2;
        row.childControlWidth = row.childControlHeight = false;
        row.childForceExpandWidth = row.childForceExpandHeight = false;
        SceneObject& flag = world.CreateUIObject("Flag", &tag);
        flag.rectTransform()->SetSizeDelta({12, 12});
        flag.rectTransform()->SetAnchoredPosition({300, 300});
        flag.AddComponent<ui::Image>().color = flagColor;
        SceneObject& name = world.CreateUIObject("Name", &tag);
        name.rectTransform()->SetSizeDelta({26, 16});
        name.rectTransform()->SetAnchoredPosition({-300, -300});
        auto& label = name.AddComponent<ui::TextLabel>();
        label.text = "HI";
        label.fontSize = 10;
        label.alignment = ui::TextAlignment::Center;
        return tag;
    }
    Image Draw() { return renderer->DrawToImage(world, kWidth, kHeight); }
};

struct PlacementCase {
    const char* name;
    Vec3 position;
};

class TagPlacement : public TagScene, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TagPlacement, DrawsTheTagCentredWhereItsObjectProjectsAndNowhereElse) {
    auto& head = world.CreateObject("Head");
    head.transform().SetPosition(GetParam().position);
    Tag(head);
    const Image img = Draw();
    const Vec3 at = camera->WorldToScreenPoint(GetParam().position);
    const Pixels p = Survey(img);

    // The tag is 80 x 32 pixels around the point, the flag 24 x 24 in its upper-left corner,
    // the label 52 x 32 after the flag and the spacing.
    const Box tag{at.x - 40, at.y - 16, at.x + 40, at.y + 16};
    const Box flag{at.x - 40, at.y - 8, at.x - 16, at.y + 16};
    const Box label{at.x - 12, at.y - 16, at.x + 40, at.y + 16};
    ASSERT_FALSE(p.green.empty()) << "no flag drawn";
    ExpectBox(flag, p.green, "flag");
    EXPECT_GT(p.whiteCount, 20u) << "the label's text shows";
    EXPECT_TRUE(label.Holds(p.white, 1)) << "text pixels outside the label";
    EXPECT_TRUE(tag.Holds(p.drawn, 1)) << "pixels drawn outside the tag";
    // The text is drawn at its size on the screen: about 20 pixels, not 10 stretched.
    EXPECT_GT(p.white.y1 - p.white.y0, 10);
}

INSTANTIATE_TEST_SUITE_P(UiGather, TagPlacement,
                         ::testing::Values(PlacementCase{"StraightAhead", {0, 0, 5}},
                                           PlacementCase{"UpAndRight", {1, 0.6f, 5}},
                                           PlacementCase{"FartherDownAndLeft", {-1.5f, -1, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TagScene, NothingIsDrawnForATagBehindTheCameraOrSwitchedOff) {
    auto& head = world.CreateObject("Head");
    SceneObject& tag = Tag(head);
    struct Step {
        const char* what;
        Vec3 position;
        bool tagActive, headActive, drawn;
    };
    const Step steps[] = {
        {"in front", {0.5f, 0.3f, 5}, true, true, true},
        // Behind, a perspective divide would mirror it onto the screen.
        {"behind the camera", {-0.5f, -0.3f, -5}, true, true, false},
        {"right behind it", {0, 0, -5}, true, true, false},
        {"in the camera's plane", {1, 0, 0}, true, true, false},
        {"tag inactive", {0.5f, 0.3f, 5}, false, true, false},
        {"character inactive", {0.5f, 0.3f, 5}, true, false, false},
        {"in front again", {0.5f, 0.3f, 5}, true, true, true},
    };
    for (const Step& s : steps) {
        head.transform().SetPosition(s.position);
        tag.SetActive(s.tagActive);
        head.SetActive(s.headActive);
        const Pixels p = Survey(Draw());
        EXPECT_EQ(!p.drawn.empty(), s.drawn) << s.what;
        EXPECT_EQ(!renderer->lastList().uiBatches.empty(), s.drawn) << s.what;
    }
}

TEST_F(TagScene, NearerTagsCoverFartherOnesAndScreenCanvasesCoverThemAll) {
    // The same line of sight, the nearer one made first: only the distance decides.
    auto& near = world.CreateObject("Near");
    near.transform().SetPosition({0.4f, 0.2f, 4});
    Tag(near, Color::Red());
    auto& far = world.CreateObject("Far");
    far.transform().SetPosition({0.8f, 0.4f, 8});
    Tag(far, Color::Green());
    const Vec3 at = camera->WorldToScreenPoint(near.transform().position());
    const Box flag{at.x - 40, at.y - 8, at.x - 16, at.y + 16};
    {
        const Pixels p = Survey(Draw());
        ExpectBox(flag, p.red, "the near flag");
        EXPECT_TRUE(p.green.empty()) << "the far flag shows through the near one";
    }
    // A screen panel over the left half of the screen covers the flags.
    SceneObject& panel =
        world.CreateUIObject("Panel", &world.FindFirstObjectByType<ui::Canvas>()->gameObject());
    panel.rectTransform()->SetAnchorMin({0, 0});
    panel.rectTransform()->SetAnchorMax({0.5f, 1});
    panel.rectTransform()->SetSizeDelta({0, 0});
    panel.AddComponent<ui::Image>().color = Color::Blue();
    const Pixels p = Survey(Draw());
    ASSERT_LT(flag.x1, kWidth / 2.0f);  // the flag is in the covered half
    EXPECT_TRUE(p.red.empty()) << "a tag drawn over the screen canvas";
    EXPECT_FALSE(p.blue.empty());
    EXPECT_GT(p.whiteCount, 0u) << "the part of the label in the open half still shows";
}

}  // namespace
}  // namespace breakroom::platform::render::gl

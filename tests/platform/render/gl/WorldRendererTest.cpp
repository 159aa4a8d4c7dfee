/*
 * Builds small scenes, draws them offscreen with a real GL renderer, and checks both the pixels of
 * the returned image and the render list kept from the last draw. Each test starts with Open,
 * which makes the context, the renderer and the main camera, and returns early if Open skipped or
 * failed. The scene is then changed in steps and redrawn by the same renderer, so a later picture
 * is judged against an earlier state. Image rows run from the top, four bytes to a pixel, so pixel
 * (column, row) starts at byte (row * width + column) * 4.
 */
#include "platform/render/gl/WorldRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/effects/HighlightEffect.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/vscript/FadeOverlay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace breakroom::platform::render::gl {
namespace {

using namespace engine;

// An offscreen renderer and a world whose main camera stands 5 units back, looking along +Z.
class WorldRendererTest : public ::testing::Test {
protected:
#if defined(__SANITIZE_ADDRESS__)
    // Declared first, so it is made before the members below and destroyed after them: allocations
    // during their whole life, teardown included, are left out of the leak report.
    __lsan::ScopedDisabler driverAllocations;  // the GL driver's, kept until exit
#endif
    // Members are destroyed in reverse order, so the context must stay above the renderer: the
    // renderer then goes while its GL context still exists.
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<WorldRenderer> renderer;
    World world{WorldDesc{.consoleLog = false}};
    // Null until Open has run. The world owns the camera, so this pointer is invalid once the
    // camera's object is destroyed.
    camera::Camera* cam = nullptr;

    // Skips the test without a GL context.
    void Open(int width, int height) {
        // The skip and assert macros return from Open alone, not from the test that called it.
        // That is why every test checks IsSkipped and HasFatalFailure before it touches renderer
        // or cam.
        auto made = OffscreenContext::Create();
        if (!made)
            GTEST_SKIP() << made.ErrorMessage();
        context = std::move(*made);
        auto gl = GlRenderer::Create();
        ASSERT_TRUE(gl) << gl.ErrorMessage();
        renderer = std::make_unique<WorldRenderer>(std::move(*gl));
        // The tests pass the same size here as they later give to DrawToImage, so the screen
        // service and the picture agree.
        auto& screen = world.Service<camera::Screen>();
        screen.width = width;
        screen.height = height;
        auto& camObj = world.CreateObject("Main Camera");
        camObj.SetTag("MainCamera");
        // Objects left at the origin are therefore 5 units straight ahead and land in the middle
        // of the picture.
        camObj.transform().SetPosition({0, 0, -5});
        cam = &camObj.AddComponent<camera::Camera>();
    }
};

TEST_F(WorldRendererTest, DrawsWhatTheMainCameraSeesAndTheFadeOnTop) {
    Open(128, 96);
    if (IsSkipped() || HasFatalFailure())
        return;
    auto& sun = world.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler(50, 30, 0));
    sun.AddComponent<Light>();
    auto& ball = world.CreateObject("Ball");
    auto& mesh = ball.AddComponent<MeshRenderer>();
    mesh.mesh = PrimitiveMesh::Sphere;
    auto& mat = world.resources.Emplace<Material>("Red");
    mat.SetColor("_Color", Color::Red());
    mesh.SetSharedMaterial(&mat);

    Image img = renderer->DrawToImage(world, 128, 96);
    // Column 64, row 48 is the middle of a 128 x 96 picture: (48 * 128 + 64) * 4 = byte 24832, the
    // red channel of that pixel.
    const std::uint8_t* centre = &img.rgba[(48 * 128 + 64) * 4];
    // Lighting shades the ball, so the limits ask for a clearly red pixel, not an exact value.
    EXPECT_GT(centre[0], 100);
    EXPECT_LT(centre[2], 60);
    const std::uint8_t* corner = &img.rgba[(2 * 128 + 2) * 4];
    EXPECT_LT(corner[0], 90) << "the background, not the ball";
    EXPECT_EQ(renderer->lastList().meshes.size(), 1u);

    // An interface panel over the lower-left quarter.
    auto& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    auto& panel = world.CreateUIObject("Panel", &canvas);
    panel.rectTransform()->SetAnchorMin({0, 0});
    panel.rectTransform()->SetAnchorMax({0.5f, 0.5f});
    panel.rectTransform()->SetSizeDelta({0, 0});
    panel.AddComponent<ui::Image>().color = Color::Green();
    Image withUi = renderer->DrawToImage(world, 128, 96);
    // Row 80 counts from the top, so it lies in the lower half (rows 48 to 95), and column 10 lies
    // in the left half (0 to 63): the point is inside the panel.
    const std::uint8_t* lowerLeft = &withUi.rgba[(80 * 128 + 10) * 4];
    EXPECT_GT(lowerLeft[1], 200);
    EXPECT_LT(lowerLeft[0], 40);

    auto& fadeObj = world.CreateObject("Fade");
    auto& fade = fadeObj.AddComponent<vscript::FadeOverlay>();
    fade.opacity = 1;
    Image covered = renderer->DrawToImage(world, 128, 96);
    // The same middle pixel that showed the red ball before, so a dark value here means the fade
    // was drawn over the mesh.
    const std::uint8_t* c2 = &covered.rgba[(48 * 128 + 64) * 4];
    EXPECT_LT(c2[0] + c2[1] + c2[2], 10) << "a black fade covers the frame";
}

// A scene without a camera after one with its own background (the menu after a minigame in a
// window, where one renderer draws every frame) gets the default background again.
TEST_F(WorldRendererTest, WithoutACameraTheBackgroundIsTheDefaultNotTheLastCamerasOne) {
    Open(32, 32);
    if (IsSkipped() || HasFatalFailure())
        return;
    // Red differs from the default, so a colour carried over from this draw would show in the last
    // check.
    cam->backgroundColor = Color::Red();
    renderer->DrawToImage(world, 32, 32);
    EXPECT_EQ(renderer->lastList().clearColor, Color::Red());
    // From here on cam must not be used. The step lets the world run a frame before the scene is
    // drawn without a camera.
    world.Destroy(cam->gameObject());
    world.Step(1.0f / 60);
    renderer->DrawToImage(world, 32, 32);
    // Compared with a freshly made list, so the test keeps working if the default colour is
    // changed.
    EXPECT_EQ(renderer->lastList().clearColor, RenderList{}.clearColor);
}

// A line is drawn in its own colours, tinted by its material's (or block's) colour when it has
// one; a line with neither is not tinted clear, which would hide it.
TEST_F(WorldRendererTest, ALineWithoutAMaterialDrawsInItsOwnColours) {
    Open(32, 32);
    if (IsSkipped() || HasFatalFailure())
        return;
    auto& line = world.CreateObject("Aim").AddComponent<LineRenderer>();
    const std::array<Vec3, 2> points{Vec3{0, 0, 0}, Vec3{0, 1, 0}};
    line.SetPositions(points);
    line.startColor = line.endColor = Color(1, 0.5f, 0, 1);
    // Drawn for the render list it fills; this test checks the list's colours and not the pixels.
    renderer->DrawToImage(world, 32, 32);
    ASSERT_EQ(renderer->lastList().lines.size(), 1u);
    EXPECT_EQ(renderer->lastList().lines[0].color, Color(1, 0.5f, 0, 1));

    auto& half = world.resources.Emplace<Material>("Half");
    half.SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
    line.SetSharedMaterial(&half);
    renderer->DrawToImage(world, 32, 32);
    // The tint multiplies channel by channel: (1, 0.5, 0, 1) times (0.5, 0.5, 0.5, 1) gives (0.5,
    // 0.25, 0, 1). These values are exact in binary, so comparing for equality works.
    EXPECT_EQ(renderer->lastList().lines[0].color, Color(0.5f, 0.25f, 0, 1));

    // The material has to go first, so that the block alone supplies the tint. Its white leaves
    // the colour as it was and its alpha halves the line's: 1 * 0.5 = 0.5.
    line.SetSharedMaterial(nullptr);
    MaterialPropertyBlock block;
    block.SetColor(ShaderProperty::ToID("_Color"), Color(1, 1, 1, 0.5f));
    line.SetPropertyBlock(block);
    renderer->DrawToImage(world, 32, 32);
    EXPECT_EQ(renderer->lastList().lines[0].color, Color(1, 0.5f, 0, 0.5f));
}

TEST_F(WorldRendererTest, ABurstOfParticlesInFrontOfTheCameraShowsUntilItIsSwitchedOff) {
    Open(128, 96);
    if (IsSkipped() || HasFatalFailure())
        return;
    cam->backgroundColor = Color::Black();
    auto& fx = world.CreateObject("Sparks");
    auto& sparks = fx.AddComponent<particles::ParticleSystem>();
    // With no looping and a rate of zero, the burst is the one source of particles, which makes
    // the count of 40 exact. Zero speed keeps them close to the origin, where the middle pixel
    // looks.
    sparks.main.looping = false;
    sparks.main.startSpeed = 0.0f;
    sparks.main.startSize = 0.8f;
    sparks.main.startColor = Color::Green();
    sparks.emission.rateOverTime = 0;
    sparks.emission.bursts = {{.time = 0, .count = 40.0f}};
    sparks.shape.radius = 0.3f;

    // Returns a pointer into the image's own bytes, so the image must outlive its use; the callers
    // pass named images, not temporaries.
    auto centre = [](const Image& img) { return &img.rgba[(48 * 128 + 64) * 4]; };
    // Taken before the first step, this picture is also the reference for the two comparisons
    // below.
    Image before = renderer->DrawToImage(world, 128, 96);
    EXPECT_LT(centre(before)[1], 10) << "no particles yet: the background";

    world.Step(1.0f / 60);  // the burst
    ASSERT_EQ(sparks.particleCount(), 40);
    Image burst = renderer->DrawToImage(world, 128, 96);
    EXPECT_EQ(renderer->lastList().particles.size(), 40u);
    EXPECT_GT(centre(burst)[1], 200) << "the burst covers the middle in green";
    EXPECT_LT(centre(burst)[0], 30);
    const std::uint8_t* corner = &burst.rgba[(2 * 128 + 2) * 4];
    EXPECT_LT(corner[1], 10) << "a small burst leaves the corners as they were";
    EXPECT_GT(CompareImages(before, burst, 16).pixelsOver, 100u);

    // Switching the object off must empty the particle list at once, without another step. The
    // tolerance of 0 then demands the very picture drawn before the burst.
    fx.SetActive(false);
    Image off = renderer->DrawToImage(world, 128, 96);
    EXPECT_TRUE(renderer->lastList().particles.empty());
    EXPECT_EQ(CompareImages(before, off, 0).pixelsOver, 0u);
}

TEST_F(WorldRendererTest, OutlinesFollowTheHighlightAndTheMaterial) {
    Open(160, 120);
    if (IsSkipped() || HasFatalFailure())
        return;
    cam->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1};
    // A red ball 2 units across: its silhouette some 21 pixels from the centre, an outline of
    // 0.3 units reaching out to some 28.
    auto& ball = world.CreateObject("Ball");
    ball.transform().SetLocalScale({2, 2, 2});
    auto& mesh = ball.AddComponent<MeshRenderer>();
    mesh.mesh = PrimitiveMesh::Sphere;
    auto& paint = world.resources.Emplace<Material>("Paint");
    paint.SetColor(Color::Red());
    mesh.SetSharedMaterial(&paint);
    auto& highlight = ball.AddComponent<effects::HighlightEffect>();
    highlight.outlineColor = Color::Green();
    highlight.outlineWidth = 0.3f;

    auto rim = [&] {
        Image img = renderer->DrawToImage(world, 160, 120);
        // Samples 24 pixels right of the middle, at column 104 of row 60. That lies between the
        // ball's edge at about 21 and the outline's at about 28, so it shows the outline when
        // there is one and the background otherwise, but not the ball.
        const std::uint8_t* p = &img.rgba[(60 * 160 + 80 + 24) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The effect is already attached with a colour and a width, yet draws nothing until it is
    // highlighted. Grey 0.5 comes out near 128 of 255.
    EXPECT_NEAR(rim()[1], 128, 8) << "no outline: the background";

    highlight.SetHighlighted(true);
    auto on = rim();
    EXPECT_GT(on[1], 200) << "the highlight's green rim";
    EXPECT_LT(on[0], 30);
    // The ball is the scene's one mesh, so it is entry 0.
    EXPECT_EQ(renderer->lastList().meshes[0].outlineWidth, 0.3f);

    highlight.SetHighlighted(false);
    EXPECT_NEAR(rim()[1], 128, 8) << "switched off";

    // A material may carry the outline itself (a flashing hint animates its width); without a
    // colour anywhere it is black.
    auto& other = world.CreateObject("Hint");
    other.transform().SetLocalScale({2, 2, 2});
    auto& hint = other.AddComponent<MeshRenderer>();
    hint.mesh = PrimitiveMesh::Sphere;
    auto& glow = world.resources.Emplace<Material>("Glow");
    glow.SetFloat("_OutlineWidth", 0.3f);
    hint.SetSharedMaterial(&glow);
    // The second ball has the same place and size, so the first must be switched off to keep it
    // out of the sampled picture.
    ball.SetActive(false);
    auto black = rim();
    // The grey background would add up to about 384, so a sum below 15 can't be a missing outline.
    EXPECT_LT(black[0] + black[1] + black[2], 15) << "a black rim";
}

}  // namespace
}  // namespace breakroom::platform::render::gl

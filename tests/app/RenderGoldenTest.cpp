// A scene drawn offscreen matches its checked-in picture within a small per-pixel tolerance
// (software rasterisers differ a little in rounding from one build to the next).

#include <gtest/gtest.h>

#include <filesystem>

#include "app/DemoScene.h"
#include "app/GameWorld.h"
#include "platform/camera/Screen.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/WorldRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace breakroom::app {
namespace {

using namespace platform;

TEST(RenderGolden, TheDemoSceneLooksAsCheckedIn) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the GL driver's, kept until exit
#endif
    std::string error;
    auto context = render::gl::OffscreenContext::Create(error);
    if (!context)
        GTEST_SKIP() << error;
    auto gl = render::gl::GlRenderer::Create(error);
    ASSERT_TRUE(gl) << error;
    render::gl::WorldRenderer renderer(std::move(gl));

    auto dir =
        std::filesystem::temp_directory_path() / ("breakroom-golden-" + std::to_string(::getpid()));
    CommonOptions common;
    common.dataDir = dir.string();
    GameWorld game = MakeGameWorld(common, error);
    ASSERT_TRUE(game.world) << error;
    auto& screen = game.world->Service<camera::Screen>();
    screen.width = 320;
    screen.height = 480;
    ASSERT_TRUE(game.world->scenes().LoadSceneNow(kDemoSceneName));
    for (int i = 0; i < 30; ++i)
        game.world->Step(1.0f / 60);
    render::gl::Image image = renderer.DrawToImage(*game.world, 320, 480);

    render::gl::Image expected;
    ASSERT_TRUE(render::gl::ReadPng(BREAKROOM_GOLDEN_DIR "/demo-320x480.png", expected, error))
        << error;
    auto diff = render::gl::CompareImages(image, expected, 8);
    if (diff.pixelsOver > 0)
        render::gl::WritePng((dir / "demo-actual.png").string(), image, error);
    EXPECT_LE(diff.pixelsOver, image.rgba.size() / 4 / 200)
        << "more than 0.5% of the pixels differ by over 8";
    game.world->Shutdown();
    game.world.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace breakroom::app

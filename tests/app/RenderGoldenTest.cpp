// A scene drawn offscreen matches its checked-in picture within a small per-pixel tolerance
// (software rasterisers differ a little in rounding from one build to the next).

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/DemoScene.h"
#include "app/GameWorld.h"
#include "app/PlayTarget.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/popup/GamePopups.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/camera/Screen.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/store/Settings.h"
#include "platform/vscript/EventBus.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace breakroom::app {
namespace {

using namespace platform;

struct GoldenCase {
    const char* scene;
    int frames, width, height;
    const char* golden;  // in the golden folder
    int language = 9;    // the stored language (9 English, 10 Spanish), whatever the machine's
    // A named event dispatched after the frames, with 40 frames more before the picture (the
    // end screen comes up on "Level Won"); none when null.
    const char* event = nullptr;
    // A window opened by class name after the frames (40 frames before the picture), with the
    // menu's own popups counted as seen so that none covers it; none when null.
    const char* window = nullptr;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.scene << " after " << c.frames << " frames at " << c.width << "x" << c.height;
}

class RenderGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RenderGolden, TheSceneLooksAsCheckedIn) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the GL driver's, kept until exit
#endif
    const GoldenCase& c = GetParam();
    auto context = render::gl::OffscreenContext::Create();
    if (!context)
        GTEST_SKIP() << context.ErrorMessage();
    auto gl = render::gl::GlRenderer::Create();
    ASSERT_TRUE(gl) << gl.ErrorMessage();
    render::gl::WorldRenderer renderer(std::move(*gl));

    auto dir = std::filesystem::temp_directory_path() /
               ("breakroom-golden-" + std::to_string(::getpid()) + "-" + c.golden);
    CommonOptions common;
    common.dataDir = dir.string();
    common.seed = 1;
    auto made = MakeGameWorld(common);
    ASSERT_TRUE(made) << made.ErrorMessage();
    GameWorld game = std::move(*made);
    store::Settings::Of(*game.world)
        .SetInt(game::LocalizationManager::kUserLanguageKey, c.language);
    auto& screen = game.world->Service<camera::Screen>();
    screen.width = c.width;
    screen.height = c.height;
    if (c.window)
        game::GamePopups::CountAllAsShown(*game.world);
    // As `play NAME` loads it: a minigame's scene comes with its level.
    auto target = FindPlayTarget(*game.world, c.scene);
    ASSERT_TRUE(target) << target.ErrorMessage();
    ASSERT_TRUE(LoadPlayTarget(*game.world, *target));
    for (int i = 0; i < c.frames; ++i)
        game.world->Step(1.0f / 60);
    if (c.window) {
        EXPECT_NE(game::WindowManager::Open(c.window), nullptr) << c.window;
        for (int i = 0; i < 40; ++i)
            game.world->Step(1.0f / 60);
    }
    if (c.event) {
        vscript::EventBus::Of(*game.world).Dispatch(c.event, nullptr);
        for (int i = 0; i < 40; ++i)
            game.world->Step(1.0f / 60);
    }
    render::gl::Image image = renderer.DrawToImage(*game.world, c.width, c.height);

    auto read = render::gl::ReadPng(std::string(BREAKROOM_GOLDEN_DIR "/") + c.golden);
    ASSERT_TRUE(read) << read.ErrorMessage();
    const render::gl::Image& expected = *read;
    auto diff = render::gl::CompareImages(image, expected, 8);
    if (diff.pixelsOver > 0) {
        (void)render::gl::WritePng(
            (dir.parent_path() / (std::string("actual-") + c.golden)).string(), image);
    }
    EXPECT_LE(diff.pixelsOver, image.rgba.size() / 4 / 200)
        << "more than 0.5% of the pixels differ by over 8; the picture drawn is in "
        << dir.parent_path() << "/actual-" << c.golden;
    game.world->Shutdown();
    game.world.reset();
    std::filesystem::remove_all(dir);
}

// The demo, the match just before its start (the enemy in place after the opening show) in
// portrait and landscape, the home screen (with its welcome popup) in both and in Spanish, the
// bomb's gameplay screen, the end screen after a win and after a loss, the reward screen and the
// leaderboard, and the shop, in both shapes.
INSTANTIATE_TEST_SUITE_P(
    Scenes, RenderGolden,
    ::testing::Values(
        GoldenCase{"Demo", 30, 320, 480, "demo-320x480.png"},
        GoldenCase{"Dodgeball", 60, 270, 480, "dodgeball-270x480.png"},
        GoldenCase{"Dodgeball", 60, 480, 270, "dodgeball-480x270.png"},
        GoldenCase{"Menu", 60, 480, 270, "menu-480x270.png"},
        GoldenCase{"Menu", 60, 270, 480, "menu-es-270x480.png", 10},
        GoldenCase{"Menu", 60, 270, 480, "menu-270x480.png"},
        GoldenCase{"Bomb", 90, 270, 480, "gameplay-bomb-270x480.png"},
        GoldenCase{"Bomb", 90, 480, 270, "gameplay-bomb-480x270.png"},
        GoldenCase{"PaperToss", 30, 270, 480, "end-won-270x480.png", 9, "Level Won"},
        GoldenCase{"PaperToss", 30, 480, 270, "end-won-480x270.png", 9, "Level Won"},
        GoldenCase{"StapleStack", 30, 270, 480, "end-lost-270x480.png", 9, "Level Lost"},
        GoldenCase{"StapleStack", 30, 480, 270, "end-lost-480x270.png", 9, "Level Lost"},
        GoldenCase{"PaperToss", 30, 270, 480, "reward-270x480.png", 9, "End Screen Closed"},
        GoldenCase{"PaperToss", 30, 480, 270, "reward-480x270.png", 9, "End Screen Closed"},
        GoldenCase{"PaperToss", 30, 270, 480, "leaderboard-270x480.png", 9, "Show Leaderboard"},
        GoldenCase{"PaperToss", 30, 480, 270, "leaderboard-480x270.png", 9, "Show Leaderboard"},
        GoldenCase{"Menu", 60, 270, 480, "shop-270x480.png", 9, nullptr, "WindowShop"},
        GoldenCase{"Menu", 60, 480, 270, "shop-480x270.png", 9, nullptr, "WindowShop"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        std::string name = info.param.golden;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

}  // namespace
}  // namespace breakroom::app

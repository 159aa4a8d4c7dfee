/*
 * Runs a game world for a person at a display or for a single picture. RunWindow opens a window,
 * builds the world, loads a scene and then repeats poll, step, draw, present and pace until the
 * window closes or a frame limit is met. RunScreenshot uses an offscreen context and fixed time
 * steps instead, and draws once at the end. In both, the GL renderer is created after the window
 * or context, and the camera's Screen and the UISystem must be given the same size. Setup errors
 * return early with 1 for a failure or 2 for a name that was not found.
 */
#include "app/WindowPlay.h"

#include "platform/browser/UrlOpener.h"

#include <cstdio>

#include "app/DataFolder.h"
#include "app/DemoScene.h"
#include "app/GameWorld.h"
#include "app/PlayTarget.h"
#include "game/flow/MinigameBots.h"
#include "game/ui/popup/GamePopups.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/audio/AudioService.h"
#include "platform/camera/Screen.h"
#include "platform/host/SdlAudioSink.h"
#include "platform/host/Window.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/ui/UISystem.h"
#include "platform/vscript/EventBus.h"

namespace breakroom::app {

using namespace platform;

// Locals are destroyed in reverse order, so the world goes before the renderer and the renderer
// before the window. Keep the declarations in this order when adding to the setup.
int RunWindow(const CommonOptions& common, const std::string& scene, int maxFrames, bool& noDisplay,
              float botSkill, int width, int height) {
    // Cleared first, so that only a failed window open leaves it true; later errors return with it
    // false and are not taken for a missing display.
    noDisplay = false;
    auto opened = host::Window::Open({.width = width, .height = height});
    if (!opened) {
        std::printf("breakroom: %s\n", opened.ErrorMessage().c_str());
        noDisplay = true;
        return 0;
    }
    std::unique_ptr<host::Window> window = std::move(*opened);
    auto gl = render::gl::GlRenderer::Create();
    if (!gl) {
        std::fprintf(stderr, "breakroom: %s\n", gl.ErrorMessage().c_str());
        return 1;
    }
    render::gl::WorldRenderer renderer(std::move(*gl));
    auto made = MakeGameWorld(common);
    if (!made) {
        std::fprintf(stderr, "breakroom: %s\n", made.ErrorMessage().c_str());
        return 1;
    }
    GameWorld game = std::move(*made);
    engine::World& world = *game.world;
    // A person is at this window: web addresses the game opens go to the desktop's browser.
    world.Service<browser::UrlOpener>().SetLauncher(browser::OpenWithDesktop);
    auto& screen = world.Service<camera::Screen>();
    // The drawable size is read back from the window because it may differ from the size asked
    // for.
    screen.width = window->drawableWidth();
    screen.height = window->drawableHeight();
    // A missing audio device is not fatal: the game goes on with a warning in the log.
    if (auto sink = host::SdlAudioSink::Open()) {
        world.Service<audio::AudioService>().SetSink(std::move(*sink));
    } else {
        world.log.Warning("Playing without sound: {}", sink.ErrorMessage());
    }
    // The scene or minigame asked for; else the content's menu when there is one, else the
    // demo scene.
    std::string minigame;
    if (!scene.empty()) {
        auto target = FindPlayTarget(world, scene);
        if (!target) {
            std::fprintf(stderr, "breakroom play: %s\n", target.ErrorMessage().c_str());
            return 2;
        }
        if (!LoadPlayTarget(world, *target))
            return 1;
        // Set only when a scene or minigame was asked for; on the menu or demo path it stays
        // empty, and the bot lookup below gets that empty name.
        minigame = target->minigame;
    } else if (!world.scenes().LoadSceneNow(
                   world.scenes().HasScene(kMenuSceneName) ? kMenuSceneName : kDemoSceneName)) {
        return 1;
    }
    // The minigame's bot plays the player's side in the window too; a person's mouse still
    // works.
    if (botSkill >= 0) {
        // The lookup yields a pointer to a function that adds the bot, or null when the minigame
        // has none. Skill 0 still adds a bot; only a negative skill skips this block.
        if (const auto* add = game::MinigameBots::Of(world).FindMinigameBot(minigame))
            (*add)(world, game::BotSettings{botSkill});
        else
            world.log.Warning("No bot plays '{}'", scene);
    }

    host::WindowCallbacks callbacks;
    callbacks.pointer = [&](const host::PointerEvent& e) { pointer::FeedPointer(world, e); };
    // A resize must reach both holders of the size, or the camera and the interface would lay out
    // for different shapes. The lambdas capture locals by reference, so the callbacks must not be
    // kept beyond this function.
    callbacks.resized = [&](int w, int h) {
        screen.width = w;
        screen.height = h;
        world.Service<ui::UISystem>().SetScreenSize({w, h});
    };
    // The interface gets its first size here, without waiting for a resize event.
    world.Service<ui::UISystem>().SetScreenSize(
        {window->drawableWidth(), window->drawableHeight()});
    std::printf("breakroom: playing %s in a %dx%d window; Escape quits\n",
                world.scenes().activeSceneName().c_str(), window->drawableWidth(),
                window->drawableHeight());
    // Output to a pipe is buffered, so without the flush the line could appear only once the game
    // has ended.
    std::fflush(stdout);
    // The first frame has no measured time yet, so it counts as one sixtieth of a second.
    double dt = 1.0 / 60;
    // Events are polled before the limit is tested. With maxFrames 2, frames 0 and 1 are played
    // and the third test ends the loop; 0 or less means no limit.
    for (int frame = 0; window->PollEvents(callbacks) && (maxFrames <= 0 || frame < maxFrames);
         ++frame) {
        world.Step(static_cast<float>(dt));
        renderer.Draw(world, window->drawableWidth(), window->drawableHeight());
        window->Present();
        // The time returned here becomes the next frame's step. The target rate is read anew each
        // frame, so the game can change it while running; 0 or less falls back to 60.
        dt = window->PaceFrame(
            world.application.targetFrameRate > 0 ? world.application.targetFrameRate : 60);
    }
    // Quit in order: the scripting layer sees the application quitting, then everything goes.
    world.log.Info("Window closed after {} frames ({:.1f} s)", world.time.frameCount(),
                   world.time.realtimeSinceStartup());
    world.Shutdown();
    return 0;
}

namespace {
// World steps after opening a window and after each event: 40 at 1/60 s, about 0.67 s of game
// time.
constexpr int kFramesAfterEvent = 40;
}  // namespace

// Time advances by fixed steps, independent of how fast the machine runs. With 60 frames, a window
// and two events, the world takes 60 + 40 + 2 * 40 = 180 steps, or 3 s of game time, before the
// picture is drawn.
int RunScreenshot(const CommonOptions& common, const std::string& scene, int frames,
                  const std::string& out, int width, int height,
                  const std::vector<std::string>& events, const std::string& window) {
    // Held until the function returns, since the renderer draws through it and its name is printed
    // at the end.
    auto context = render::gl::OffscreenContext::Create();
    if (!context) {
        std::fprintf(stderr, "breakroom screenshot: %s\n", context.ErrorMessage().c_str());
        return 1;
    }
    auto gl = render::gl::GlRenderer::Create();
    if (!gl) {
        std::fprintf(stderr, "breakroom screenshot: %s\n", gl.ErrorMessage().c_str());
        return 1;
    }
    render::gl::WorldRenderer renderer(std::move(*gl));
    // A picture never changes the player's data: without --data-dir, a fresh temporary folder.
    RunDataFolder data(common, "screenshot");
    auto made = MakeGameWorld(data.options());
    if (!made) {
        std::fprintf(stderr, "breakroom screenshot: %s\n", made.ErrorMessage().c_str());
        return 1;
    }
    GameWorld game = std::move(*made);
    engine::World& world = *game.world;
    auto& screen = world.Service<camera::Screen>();
    screen.width = width;
    screen.height = height;
    // The interface knows the picture's size from the first frame, as in a window, so what code
    // places on a canvas during the frames is placed for this shape.
    world.Service<ui::UISystem>().SetScreenSize({width, height});
    // Done before the scene loads and any frame runs, so that no popup has had a chance to open
    // yet.
    if (!window.empty())
        game::GamePopups::CountAllAsShown(world);  // so that none covers the window
    // An empty name has no menu or demo fallback here; it is looked up like any other.
    const auto target = FindPlayTarget(world, scene);
    if (!target) {
        std::fprintf(stderr, "breakroom screenshot: %s\n", target.ErrorMessage().c_str());
        return 2;
    }
    if (!LoadPlayTarget(world, *target))
        return 1;
    for (int i = 0; i < frames; ++i)
        world.Step(1.0f / 60);
    if (!window.empty()) {
        // Opened only after the scene has had its own frames. An unknown name ends the run with 2
        // and no file is written.
        if (!game::WindowManager::Open(window)) {
            std::fprintf(stderr, "breakroom screenshot: no window \"%s\" in the scene %s\n",
                         window.c_str(), scene.c_str());
            return 2;
        }
        for (int i = 0; i < kFramesAfterEvent; ++i)
            world.Step(1.0f / 60);
    }
    // Each named event, then the frames a screen takes to come up after it.
    for (const std::string& event : events) {
        // Events go out in the order given, each acting on the state the previous one left after
        // its 40 steps.
        vscript::EventBus::Of(world).Dispatch(event, nullptr);
        for (int i = 0; i < kFramesAfterEvent; ++i)
            world.Step(1.0f / 60);
    }
    // The steps above draw nothing; only this final state is rendered.
    render::gl::Image image = renderer.DrawToImage(world, width, height);
    if (auto written = render::gl::WritePng(out, image); !written) {
        std::fprintf(stderr, "breakroom screenshot: %s\n", written.ErrorMessage().c_str());
        return 1;
    }
    // The frame count printed is the one asked for, without the extra steps after a window or an
    // event.
    std::printf("breakroom screenshot: %s (%dx%d, %d frames, %s)\n", out.c_str(), width, height,
                frames, (*context)->RendererName().c_str());
    world.Shutdown();
    return 0;
}

}  // namespace breakroom::app

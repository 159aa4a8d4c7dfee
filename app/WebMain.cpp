// The game in a browser page (the browser build's entry point): the same world every host makes
// (app/GameWorld), on the page's canvas, stepped by the browser's frames. The content is
// preloaded at /content; stored settings and saves live in /data, which the page keeps in
// IndexedDB (app/web/pre.js mounts and loads it before this runs).

#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "app/GameWorld.h"
#include "app/PageState.h"
#include "platform/audio/AudioService.h"
#include "platform/browser/UrlOpener.h"
#include "platform/camera/Screen.h"
#include "platform/host/WebAudioSink.h"
#include "platform/host/WebCanvas.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/store/Settings.h"
#include "platform/ui/UISystem.h"

namespace breakroom::app {
namespace {

using namespace platform;

struct WebGame {
    std::unique_ptr<host::WebCanvas> canvas;
    std::unique_ptr<render::gl::WorldRenderer> renderer;
    GameWorld game;
    host::WebAudioSink* audio = nullptr;  // owned by the world's audio service
    bool firstFrame = true;
};

WebGame* gGame = nullptr;

void SetScreen(engine::World& world, int width, int height) {
    auto& screen = world.Service<camera::Screen>();
    screen.width = width;
    screen.height = height;
    world.Service<ui::UISystem>().SetScreenSize({width, height});
}

void Frame(void* user) {
    auto& web = *static_cast<WebGame*>(user);
    engine::World& world = *web.game.world;
    web.canvas->FollowSize();
    // A frame after the tab was hidden is not a long step of the game.
    const double dt = std::min(web.canvas->FrameSeconds(), 0.1);
    world.Step(static_cast<float>(web.firstFrame ? 1.0 / 60 : dt));
    web.renderer->Draw(world, web.canvas->drawableWidth(), web.canvas->drawableHeight());
    if (web.audio)
        web.audio->Pump();
    web.canvas->PersistStoredData();
    if (web.firstFrame) {
        web.firstFrame = false;
        // The page's script reads this to know the game is on screen.
        EM_ASM({ Module.breakroomFirstFrame&& Module.breakroomFirstFrame(); });
    }
}

int RunWeb() {
    auto canvas = host::WebCanvas::Open("#canvas");
    if (!canvas) {
        std::fprintf(stderr, "[error] breakroom: %s\n", canvas.ErrorMessage().c_str());
        return 1;
    }
    auto gl = render::gl::GlRenderer::Create();
    if (!gl) {
        std::fprintf(stderr, "[error] breakroom: %s\n", gl.ErrorMessage().c_str());
        return 1;
    }
    CommonOptions common;
    common.dataDir = "/data";
    common.contentDir = "/content";
    auto made = MakeGameWorld(common);
    if (!made) {
        std::fprintf(stderr, "[error] breakroom: %s\n", made.ErrorMessage().c_str());
        return 1;
    }
    // Lives as long as the page: the browser calls Frame until the tab closes.
    auto* web =
        new WebGame{std::move(*canvas), std::make_unique<render::gl::WorldRenderer>(std::move(*gl)),
                    std::move(*made)};
    gGame = web;
    engine::World& world = *web->game.world;
    if (auto sink = host::WebAudioSink::Open()) {
        web->audio = sink->get();
        world.Service<audio::AudioService>().SetSink(std::move(*sink));
    } else {
        world.log.Warning("Playing without sound: {}", sink.ErrorMessage());
    }
    // The privacy and store pages open in a tab of their own.
    world.Service<browser::UrlOpener>().SetLauncher(browser::OpenInPage);
    SetScreen(world, web->canvas->drawableWidth(), web->canvas->drawableHeight());
    host::WindowCallbacks callbacks;
    callbacks.pointer = [&world](const host::PointerEvent& e) { pointer::FeedPointer(world, e); };
    callbacks.resized = [&world](int w, int h) { SetScreen(world, w, h); };
    web->canvas->SetCallbacks(std::move(callbacks));
    if (!world.scenes().LoadSceneNow(kMenuSceneName))
        return 1;
    std::printf("breakroom: playing %s on a %dx%d canvas\n",
                world.scenes().activeSceneName().c_str(), web->canvas->drawableWidth(),
                web->canvas->drawableHeight());
    std::fflush(stdout);
    // The browser's animation frames drive the game; this call does not return.
    emscripten_set_main_loop_arg(Frame, web, 0, 1);
    return 0;
}

}  // namespace
}  // namespace breakroom::app

// For testers at the page's console, as `breakroom save set` on the desktop: stores one of the
// game's settings keys (Money, TotalRevenue, Global/CurrentLevel); the game reads it on the
// next visit. An error message, empty on success.
extern "C" EMSCRIPTEN_KEEPALIVE const char* breakroom_save_set(const char* key, const char* value) {
    static std::string error;
    if (!breakroom::app::gGame)
        return "the game is not running";
    auto& world = *breakroom::app::gGame->game.world;
    error = breakroom::app::SetStoredGameSetting(breakroom::platform::store::Settings::Of(world),
                                                 key, value);
    if (error.empty())
        breakroom::app::gGame->canvas->PersistStoredData();
    return error.c_str();
}

// For the page's script: the game's state as JSON (app/PageState.h); "null" before it runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* breakroom_state() {
    static std::string state;
    state = breakroom::app::gGame ? breakroom::app::PageState(*breakroom::app::gGame->game.world)
                                  : "null";
    return state.c_str();
}

int main() {
    return breakroom::app::RunWeb();
}

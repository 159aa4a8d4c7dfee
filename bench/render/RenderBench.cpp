// Time to draw a frame offscreen at 1280x720, with the renderer named in the output.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/DemoScene.h"
#include "app/GameWorld.h"
#include "platform/camera/Screen.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/WorldRenderer.h"

namespace {

using namespace breakroom;
using namespace breakroom::platform;

void BM_RenderDemoFrame(benchmark::State& state) {
    std::string error;
    auto context = render::gl::OffscreenContext::Create(error);
    auto gl = context ? render::gl::GlRenderer::Create(error) : nullptr;
    if (!gl) {
        state.SkipWithError(error.c_str());
        return;
    }
    render::gl::WorldRenderer renderer(std::move(gl));
    auto dir = std::filesystem::temp_directory_path() /
               ("breakroom-bench-render-" + std::to_string(::getpid()));
    app::CommonOptions common;
    common.dataDir = dir.string();
    app::GameWorld game = app::MakeGameWorld(common, error);
    if (!game.world) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& screen = game.world->Service<camera::Screen>();
    screen.width = 1280;
    screen.height = 720;
    game.world->scenes().LoadSceneNow(app::kDemoSceneName);
    for (auto _ : state) {
        game.world->Step(1.0f / 60);
        // Reading the pixels back waits for the frame to be finished.
        benchmark::DoNotOptimize(renderer.DrawToImage(*game.world, 1280, 720).rgba.data());
    }
    state.SetLabel(context->RendererName());
    state.counters["draw_calls"] = static_cast<double>(renderer.renderer().DrawCallsLastFrame());
    game.world->Shutdown();
    game.world.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// Time to draw a frame offscreen at 1280x720, with the renderer named in the output.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/DemoScene.h"
#include "app/GameWorld.h"
#include "platform/camera/Screen.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/ui/UISystem.h"

namespace {

using namespace breakroom;
using namespace breakroom::platform;

// Draws `scene` frame after frame, after `warmUpFrames` frames have run (the opening show of a
// match, for instance).
void RenderScene(benchmark::State& state, const std::string& scene, int warmUpFrames) {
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
    game.world->Service<ui::UISystem>().SetScreenSize({1280, 720});
    if (!game.world->scenes().LoadSceneNow(scene)) {
        state.SkipWithError(("no scene " + scene).c_str());
        return;
    }
    game.world->StepFrames(warmUpFrames, 1.0f / 60);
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

void BM_RenderDemoFrame(benchmark::State& state) {
    RenderScene(state, std::string(app::kDemoSceneName), 0);
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The match scene with the enemy in place, its screens and both figures.
void BM_RenderDodgeballFrame(benchmark::State& state) {
    RenderScene(state, "Dodgeball", 90);
}
BENCHMARK(BM_RenderDodgeballFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

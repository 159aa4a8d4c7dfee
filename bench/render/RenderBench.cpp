// Time to draw a frame offscreen at 1280x720, with the renderer named in the output; and a
// frame full of particles, with the heap allocations our gathering and drawing make in it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/DemoScene.h"
#include "app/GameWorld.h"
#include "bench/common/SteadyFrames.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/ui/UISystem.h"

namespace {

using namespace breakroom;
using namespace breakroom::platform;

// One world step and one drawing per timed frame, on bench/common's steady-frame loop (its
// warm-up frame first). allocs_per_frame counts the whole frame's heap allocations,
// draw_allocs_per_frame the drawing's alone (gather, draw, read back into one image).
template <typename Step, typename Draw>
void DrawFrames(benchmark::State& state, Step&& step, Draw&& draw) {
    std::size_t drawAllocs = 0;
    bool warm = false;
    const std::size_t frames = bench::RunSteadyFrames(state, [&] {
        step();
        const std::size_t before = bench::Allocations();
        draw();
        if (warm)
            drawAllocs += bench::Allocations() - before;
        warm = true;
    });
    state.counters["draw_allocs_per_frame"] =
        frames ? static_cast<double>(drawAllocs) / static_cast<double>(frames) : 0.0;
}

// Draws `scene` frame after frame, after `warmUpFrames` frames have run (the opening show of a
// match, for instance).
void RenderScene(benchmark::State& state, const std::string& scene, int warmUpFrames) {
    auto context = render::gl::OffscreenContext::Create();
    if (!context) {
        state.SkipWithError(context.ErrorMessage().c_str());
        return;
    }
    auto gl = render::gl::GlRenderer::Create();
    if (!gl) {
        state.SkipWithError(gl.ErrorMessage().c_str());
        return;
    }
    render::gl::WorldRenderer renderer(std::move(*gl));
    auto dir = std::filesystem::temp_directory_path() /
               ("breakroom-bench-render-" + std::to_string(::getpid()));
    app::CommonOptions common;
    common.dataDir = dir.string();
    auto made = app::MakeGameWorld(common);
    if (!made) {
        state.SkipWithError(made.ErrorMessage().c_str());
        return;
    }
    app::GameWorld game = std::move(*made);
    auto& screen = game.world->Service<camera::Screen>();
    screen.width = 1280;
    screen.height = 720;
    game.world->Service<ui::UISystem>().SetScreenSize({1280, 720});
    if (!game.world->scenes().LoadSceneNow(scene)) {
        state.SkipWithError(("no scene " + scene).c_str());
        return;
    }
    game.world->StepFrames(warmUpFrames, 1.0f / 60);
    render::gl::Image image;
    DrawFrames(
        state, [&] { game.world->Step(1.0f / 60); },
        [&] {
            // Reading the pixels back waits for the frame to be finished.
            renderer.DrawToImage(*game.world, 1280, 720, image);
            benchmark::DoNotOptimize(image.rgba.data());
        });
    state.SetLabel((*context)->RendererName());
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

// Systems in front of the camera, each keeping some 200 particles alive, simulated and drawn
// at 640x360, after a second of warming up so that every buffer has grown to its size.
void BM_RenderParticlesFrame(benchmark::State& state) {
    auto context = render::gl::OffscreenContext::Create();
    if (!context) {
        state.SkipWithError(context.ErrorMessage().c_str());
        return;
    }
    auto gl = render::gl::GlRenderer::Create();
    if (!gl) {
        state.SkipWithError(gl.ErrorMessage().c_str());
        return;
    }
    render::gl::WorldRenderer renderer(std::move(*gl));
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    auto& screen = world.Service<camera::Screen>();
    screen.width = 640;
    screen.height = 360;
    auto& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -8});
    cam.AddComponent<camera::Camera>();
    const int systems = static_cast<int>(state.range(0));
    for (int i = 0; i < systems; ++i) {
        auto& o = world.CreateObject("Sparks");
        o.transform().SetPosition({static_cast<float>(i % 5) - 2, static_cast<float>(i / 5), 0});
        auto& ps = o.AddComponent<particles::ParticleSystem>();
        ps.main.startLifetime = 2.0f;
        ps.main.startSpeed = 1.0f;
        ps.main.startSize = 0.3f;
        ps.emission.rateOverTime = 100;
    }
    render::gl::Image image;
    for (int i = 0; i < 59; ++i) {
        world.Step(1.0f / 60);
        renderer.DrawToImage(world, 640, 360, image);
    }
    DrawFrames(
        state, [&] { world.Step(1.0f / 60); },
        [&] {
            renderer.DrawToImage(world, 640, 360, image);
            benchmark::DoNotOptimize(image.rgba.data());
        });
    state.SetLabel((*context)->RendererName());
    state.counters["particles"] = static_cast<double>(renderer.lastList().particles.size());
}
BENCHMARK(BM_RenderParticlesFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

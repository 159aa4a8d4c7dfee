// One fixed step of the 2D physics with N balls falling into a pit and piling up (the scene of
// platform/physics2d/Baseline.h).
//
//   BM_Physics2DStep/N  our step (PhysicsWorld2D::Simulate: poses in, the Box2D step, frozen
//                       axes, poses out to the transforms, contact reports to listeners), timed
//                       step by step, with the same scene stepped by Box2D alone interleaved
//                       in the same run, so both see the same stretch of simulation (falling,
//                       piling, settling). Counters: box2d_us (Box2D alone per step),
//                       overhead_ratio (ours over Box2D's, target at most 1.15),
//                       allocs_per_step (ours, the contacts' first growth included) next to
//                       box2d_allocs_per_step (Box2D's own, in both), steady_allocs_per_step
//                       (ours once the pile has formed, target 0) and same_heights (1 when
//                       both scenes ended with every ball at the same height).
// Every run takes its steps from a fresh pair of scenes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/common/AllocCounter.h"
#include "platform/engine/World.h"
#include "platform/physics2d/Baseline.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

using namespace breakroom::platform;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
// Steps from which the pile has formed: what it allocates from then on is the steady state.
constexpr std::size_t kLateFrom = 300;

struct OurScene {
    engine::World world{engine::WorldDesc{.seed = 1, .consoleLog = false}};
    physics2d::PhysicsWorld2D& physics = world.Service<physics2d::PhysicsWorld2D>();
    std::vector<physics2d::Rigidbody2D*> balls;

    explicit OurScene(const physics2d::BallPitScene& scene) {
        auto wall = [&](engine::Vec2 c, engine::Vec2 size) {
            engine::SceneObject& o = world.CreateObject("Wall");
            o.transform().SetPosition({c.x, c.y, 0});
            o.AddComponent<physics2d::BoxCollider2D>().size = size;
        };
        wall(scene.floorCentre, scene.floorSize);
        wall(scene.leftWallCentre, scene.wallSize);
        wall(scene.rightWallCentre, scene.wallSize);
        for (int i = 0; i < scene.balls; ++i) {
            engine::SceneObject& o = world.CreateObject("Ball");
            const engine::Vec2 p = scene.BallPosition(i);
            o.transform().SetPosition({p.x, p.y, 0});
            auto& rb = o.AddComponent<physics2d::Rigidbody2D>();
            rb.mass = scene.mass;
            rb.angularDrag = 0;
            o.AddComponent<physics2d::CircleCollider2D>().radius = scene.radius;
            balls.push_back(&rb);
        }
        physics.SyncStructure();
    }
};

void BM_Physics2DStep(benchmark::State& state) {
    physics2d::BallPitScene scene;
    scene.balls = static_cast<int>(state.range(0));
    auto ours = std::make_unique<OurScene>(scene);
    auto alone = std::make_unique<physics2d::Box2DBaseline>(scene);
    double oursSeconds = 0, aloneSeconds = 0;
    std::size_t steps = 0, allocs = 0, aloneAllocs = 0, lateAllocs = 0, lateSteps = 0;
    for (auto _ : state) {
        const std::size_t before = breakroom::bench::Allocations();
        const auto t0 = Clock::now();
        ours->physics.Simulate(kStep);
        const auto t1 = Clock::now();
        const std::size_t mid = breakroom::bench::Allocations();
        alone->Step(kStep);
        const auto t2 = Clock::now();
        allocs += mid - before;
        aloneAllocs += breakroom::bench::Allocations() - mid;
        if (steps >= kLateFrom) {
            lateAllocs += mid - before;
            ++lateSteps;
        }
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += mine;
        aloneSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mine);
        ++steps;
    }
    bool same = true;
    for (int i = 0; i < scene.balls; ++i)
        same = same && std::fabs(ours->balls[static_cast<std::size_t>(i)]->position().y -
                                 alone->BallHeight(i)) < 1e-4f;
    const double n = steps ? static_cast<double>(steps) : 1.0;
    state.counters["box2d_us"] = aloneSeconds / n * 1e6;
    state.counters["overhead_ratio"] = aloneSeconds > 0 ? oursSeconds / aloneSeconds : 0.0;
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / n;
    state.counters["box2d_allocs_per_step"] = static_cast<double>(aloneAllocs) / n;
    state.counters["steady_allocs_per_step"] =
        lateSteps ? static_cast<double>(lateAllocs) / static_cast<double>(lateSteps) : 0.0;
    state.counters["same_heights"] = same ? 1 : 0;
}
// 600 steps: twelve simulated seconds, from the drop to a settled pile.
BENCHMARK(BM_Physics2DStep)
    ->Arg(700)
    ->UseManualTime()
    ->Iterations(600)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

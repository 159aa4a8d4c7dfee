// Cost of the tween math per evaluation (each running tween evaluates one ease, curve or
// gradient per frame) and of the runner's frame with many running tweens, counting heap
// allocations per frame, beside a hand-written loop (the floor) and the packaged tweeny
// library (a peer) doing the same work.

#include <benchmark/benchmark.h>

#include <vector>

#include <tweeny/tweeny.h>

#include "bench/common/SteadyFrames.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenShortcuts.h"

namespace breakroom::platform::tween {
namespace {

using engine::AnimationCurve;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::Keyframe;

void BM_TweenEaseEvaluate(benchmark::State& state) {
    const auto ease = static_cast<Ease>(state.range(0));
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Evaluate(ease, t));
        t += 0.001f;
        if (t > 1)
            t = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(ToString(ease)));
}
BENCHMARK(BM_TweenEaseEvaluate)->DenseRange(0, kEaseCount - 1);

void BM_TweenCurveEvaluate(benchmark::State& state) {
    std::vector<Keyframe> keys;
    for (int i = 0; i < state.range(0); ++i) {
        keys.push_back({static_cast<float>(i), static_cast<float>(i % 3), 1, -1});
    }
    AnimationCurve curve(keys);
    const float length = static_cast<float>(state.range(0));
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.37f;
        if (t > length)
            t = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TweenCurveEvaluate)->Arg(2)->Arg(8)->Arg(64);

void BM_TweenGradientEvaluate(benchmark::State& state) {
    Gradient g;
    std::vector<GradientColorKey> colours;
    std::vector<GradientAlphaKey> alphas;
    for (std::size_t i = 0; i < Gradient::kMaxKeys; ++i) {
        float time = static_cast<float>(i) / (Gradient::kMaxKeys - 1);
        colours.push_back({{time, 1 - time, 0.5f}, time});
        alphas.push_back({time, time});
    }
    g.SetKeys(colours, alphas);
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.Evaluate(t));
        t += 0.001f;
        if (t > 1)
            t = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TweenGradientEvaluate);

using engine::World;
using engine::WorldDesc;

constexpr float kFrame = 1.0f / 60;

// Steps the world's frames (the runner's update is the only work in them) and reports the
// heap allocations per frame.
std::size_t RunFrames(benchmark::State& state, World& world) {
    world.StepFrames(3, kFrame);  // past the tweens' start, into the steady state
    const std::size_t frames = bench::RunSteadyFrames(state, [&] { world.Step(kFrame); });
    state.counters["tweens"] = static_cast<double>(world.Service<TweenRunner>().ActiveCount());
    return frames;
}

// Per-tween cost of a frame of `n` tweens.
void CountPerTween(benchmark::State& state, std::size_t n, std::size_t frames) {
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(frames) / 1e9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Running float tweens written through a pointer (the fast form), looping back and forth
// forever with the OutQuad ease.
void BM_TweenUpdate(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    const auto n = static_cast<std::size_t>(state.range(0));
    auto& tweens = world.Service<TweenRunner>().Init({.capacity = n});
    std::vector<float> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        tweens.To(&values[i], 1.0f, 0.5f + 0.0001f * static_cast<float>(i % 1000))
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    CountPerTween(state, n, RunFrames(state, world));
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same tweens through a getter and a setter.
void BM_TweenUpdateSetter(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    const auto n = static_cast<std::size_t>(state.range(0));
    auto& tweens = world.Service<TweenRunner>().Init({.capacity = n});
    std::vector<float> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &values[i];
        tweens
            .To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                0.5f + 0.0001f * static_cast<float>(i % 1000))
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    CountPerTween(state, n, RunFrames(state, world));
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenUpdateSetter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor: the same back-and-forth OutQuad blend written as a plain loop over arrays.
void BM_TweenHandLoop(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(n), position(n), duration(n);
    std::vector<unsigned char> backwards(n);
    for (std::size_t i = 0; i < n; ++i)
        duration[i] = 0.5f + 0.0001f * static_cast<float>(i % 1000);
    const std::size_t frames = bench::RunSteadyFrames(state, [&] {
        for (std::size_t i = 0; i < n; ++i) {
            float p = position[i] + kFrame;
            if (p >= duration[i]) {
                p -= duration[i];
                backwards[i] ^= 1;
            }
            position[i] = p;
            float u = p / duration[i];
            if (backwards[i])
                u = 1 - u;
            values[i] = -u * (u - 2);
        }
        benchmark::ClobberMemory();
    });
    CountPerTween(state, n, frames);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenHandLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The packaged peer: tweeny's float tweens with its quadratic-out ease, stepped by the
// frame's whole milliseconds and turned round at each end.
void BM_TweenyUpdate(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(n);
    std::vector<tweeny::tween<float>> list;
    list.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        list.push_back(tweeny::from(0.0f)
                           .to(1.0f)
                           .during(500 + static_cast<int>(i % 1000) / 10)
                           .via(tweeny::easing::quadraticOut));
    }
    const std::size_t frames = bench::RunSteadyFrames(state, [&] {
        for (std::size_t i = 0; i < n; ++i) {
            auto& t = list[i];
            values[i] = t.step(16);
            const float p = t.progress();
            if (p >= 1.0f)
                t.backward();
            else if (p <= 0.0f)
                t.forward();
        }
        benchmark::ClobberMemory();
    });
    CountPerTween(state, n, frames);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenyUpdate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same through the ready form: local moves tied to their objects, each frame checking
// that the object lives and writing its transform.
void BM_TweenTransformUpdate(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    const auto n = static_cast<std::size_t>(state.range(0));
    world.Service<TweenRunner>().Init({.capacity = n});
    for (std::size_t i = 0; i < n; ++i) {
        auto& o = world.CreateObject("o");
        LocalMove(o.transform(), {1, 2, 3}, 0.5f + 0.0001f * i)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, world);
}
BENCHMARK(BM_TweenTransformUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Making and finishing short tweens in the steady state: a delayed call and a float tween
// per frame, each with small callbacks, with the pool already grown.
void BM_TweenMakeAndFinish(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    auto& tweens = world.Service<TweenRunner>().Init();
    float value = 0;
    int calls = 0;
    world.StepFrames(3, kFrame);
    bench::RunSteadyFrames(state, [&] {
        tweens.DelayedCall(0, [&calls] { ++calls; });
        tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0)
            .OnComplete([&calls] { ++calls; });
        world.Step(kFrame);
    });
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_TweenMakeAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace breakroom::platform::tween

BENCHMARK_MAIN();

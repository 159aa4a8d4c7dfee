// Cost of the tween math per evaluation: each running tween evaluates one ease (or curve,
// or gradient) per frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Gradient.h"

namespace breakroom::platform::tween {
namespace {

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

}  // namespace
}  // namespace breakroom::platform::tween

BENCHMARK_MAIN();

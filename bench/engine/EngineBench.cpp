// Frame cost of the engine's loops: per-frame components and waiting routines.

#include <benchmark/benchmark.h>

#include "bench/common/AllocCounter.h"
#include "platform/engine/World.h"

namespace {

using namespace breakroom::platform::engine;

class Counter : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Host : public Component {};

void BM_FrameStep(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        world.CreateObject("c").AddComponent<Counter>();
    world.StepFrames(3, 1.0f / 60);  // past Start, into the steady state
    std::size_t frames = 0;
    std::size_t before = breakroom::bench::Allocations();
    for (auto _ : state) {
        world.Step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(breakroom::bench::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

Routine WaitForever(float seconds) {
    for (;;)
        co_await WaitSeconds{seconds};
}

void BM_RoutineWaitSeconds(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    auto& host = world.CreateObject("host").AddComponent<Host>();
    const auto n = static_cast<int>(state.range(0));
    // Waits long enough that none wakes during the run, plus a few that wake every frame.
    for (int i = 0; i < n; ++i)
        host.StartRoutine(WaitForever(i % 100 == 0 ? 0.01f : 1e6f));
    world.StepFrames(3, 1.0f / 60);
    std::size_t frames = 0;
    std::size_t before = breakroom::bench::Allocations();
    for (auto _ : state) {
        world.Step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(breakroom::bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["routines"] = static_cast<double>(world.routines().RunningCount());
}
BENCHMARK(BM_RoutineWaitSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

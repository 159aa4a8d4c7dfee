// Frame cost of the engine's loops: per-frame components and waiting routines.

#include <benchmark/benchmark.h>

#include "bench/common/SteadyFrames.h"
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
    breakroom::bench::RunSteadyFrames(state, [&] { world.Step(1.0f / 60); });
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
    breakroom::bench::RunSteadyFrames(state, [&] { world.Step(1.0f / 60); });
    state.counters["routines"] = static_cast<double>(world.routines().RunningCount());
}
BENCHMARK(BM_RoutineWaitSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Frame cost of the engine's loops: per-frame components and waiting routines, with the
// floor of the same work done by a plain vector of virtual objects beside it.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/SteadyFrames.h"
#include "platform/engine/World.h"

namespace {

using namespace breakroom::platform::engine;

// Reads the frame time each frame, as most per-frame components do.
class Counter : public Component {
public:
    float elapsed = 0;

protected:
    void Update() override { elapsed += world().time.deltaTime(); }
};

void CountPerComponent(benchmark::State& state, std::size_t n, std::size_t frames) {
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(frames) / 1e9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class Host : public Component {};

void BM_FrameStep(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        world.CreateObject("c").AddComponent<Counter>();
    world.StepFrames(3, 1.0f / 60);  // past Start, into the steady state
    const std::size_t frames =
        breakroom::bench::RunSteadyFrames(state, [&] { world.Step(1.0f / 60); });
    CountPerComponent(state, static_cast<std::size_t>(n), frames);
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor: the same update on objects behind a virtual call, made one after another and
// walked through a vector of pointers, reading the time through a pointer. IdleTicker is there
// so that the call stays a call: with TimeTicker the only Ticker of this file, the compiler
// knows every Ticker is one and inlines Tick into the loop (which is BM_FrameStepInlineFloor).
struct Ticker {
    virtual ~Ticker() = default;
    virtual void Tick() = 0;
};
struct TimeTicker final : Ticker {
    explicit TimeTicker(const Time* t) : time(t) {}
    void Tick() override { elapsed += time->deltaTime(); }
    const Time* time;
    float elapsed = 0;
};
struct IdleTicker final : Ticker {
    void Tick() override {}
};

template <typename T>
void RunTickers(benchmark::State& state) {
    Time time;
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<T>> tickers;
    tickers.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        tickers.push_back(std::make_unique<TimeTicker>(&time));
    const std::size_t frames = breakroom::bench::RunSteadyFrames(state, [&] {
        for (auto& t : tickers)
            t->Tick();
        benchmark::ClobberMemory();
    });
    CountPerComponent(state, n, frames);
}

void BM_FrameStepVirtualFloor(benchmark::State& state) {
    IdleTicker idle;
    benchmark::DoNotOptimize(&idle);
    RunTickers<Ticker>(state);
}
BENCHMARK(BM_FrameStepVirtualFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// Below the floor: the same loop with the update inlined (no call), as a loop over one kind
// known at compile time gets.
void BM_FrameStepInlineFloor(benchmark::State& state) {
    RunTickers<TimeTicker>(state);
}
BENCHMARK(BM_FrameStepInlineFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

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

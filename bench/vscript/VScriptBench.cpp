// Cost of the scripting layer's hot paths: named-event dispatch, instant action lists, and
// frames with action lists waiting.

#include <benchmark/benchmark.h>

#include "bench/common/SteadyFrames.h"
#include "platform/vscript/ActionList.h"
#include "platform/vscript/EventBus.h"

namespace {

using namespace breakroom::platform::engine;
using namespace breakroom::platform::vscript;

// Counts its calls, so that a delivery has an effect that can be read after the loop.
class Listener : public Component {
public:
    int calls = 0;
    void OnEvent(SceneObject*) { ++calls; }
};

// Has no behaviour of its own; it is the component that the action lists are run on.
class Host : public Component {};

// Does its whole work in a plain call, without a coroutine. The counter must be set before the
// list runs, since each execution writes through it.
class Count : public Action {
public:
    int* counter = nullptr;
    bool InstantExecute(SceneObject*, ActionList&, int) override {
        ++*counter;
        return true;
    }
};

// Awaits one frame after another and never returns, so a list that reaches it stays waiting for as
// long as it runs.
class WaitForever : public Action {
public:
    ActionStep Execute(SceneObject*, ActionList&, int) override {
        for (;;)
            co_await WaitFrame{};
    }
};

void BM_EventBusDispatch(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    EventBus& bus = EventBus::Of(world);
    const auto n = static_cast<int>(state.range(0));
    std::vector<Listener*> listeners;
    for (int i = 0; i < n; ++i) {
        auto& l = world.CreateObject("l").AddComponent<Listener>();
        bus.Subscribe("Bench Event", EventBus::Subscriber::Bind<&Listener::OnEvent>(l));
        listeners.push_back(&l);
    }
    SceneObject& invoker = world.CreateObject("invoker");
    bus.Dispatch("bench-event", &invoker);  // warm the name buffer
    // Read after the listeners are made and the first dispatch is done, so neither counts as an
    // allocation of the timed dispatches.
    std::size_t before = breakroom::bench::Allocations();
    for (auto _ : state)
        bus.Dispatch("Bench Event", &invoker);
    // Multiplied by n this is the number of delivered calls. With n = 100, 1,000 dispatches make
    // 100,000 calls; if they take 1 ms, per_call shows 10 ns.
    const double dispatches = static_cast<double>(state.iterations());
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(breakroom::bench::Allocations() - before) / dispatches;
    // Seconds per delivered call, shown with its SI prefix (n: nanoseconds).
    state.counters["per_call"] = benchmark::Counter(
        dispatches * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(listeners.front()->calls);
}
BENCHMARK(BM_EventBusDispatch)->Arg(100);

// Runs one list of n counting actions again and again. The list is built once, so the loop times
// running it and not making it.
void BM_ActionListInstant(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    Host& host = world.CreateObject("host").AddComponent<Host>();
    const auto n = static_cast<int>(state.range(0));
    int counter = 0;
    ActionList list;
    for (int i = 0; i < n; ++i)
        list.Add<Count>().counter = &counter;
    std::size_t before = breakroom::bench::Allocations();
    for (auto _ : state)
        list.Run(host, nullptr);
    // Allocations are given per run of the whole list, while the items below are single actions:
    // one run of 1,000 actions adds 1,000 items.
    state.counters["allocs_per_run"] =
        static_cast<double>(breakroom::bench::Allocations() - before) /
        static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_ActionListInstant)->Arg(1000);

// Frames while many lists wait in a step across frames: what a scene full of scripts costs.
void BM_ActionListWaitingFrame(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    Host& host = world.CreateObject("host").AddComponent<Host>();
    const auto n = static_cast<std::size_t>(state.range(0));
    // Each list has its own heap object, so its address stays the same when the vector grows,
    // although the lists added earlier are already running.
    std::vector<std::unique_ptr<ActionList>> lists;
    for (std::size_t i = 0; i < n; ++i) {
        lists.push_back(std::make_unique<ActionList>());
        lists.back()->Add<WaitForever>();
        lists.back()->Run(host, nullptr);
    }
    // Three untimed frames take the lists past their start, so the measured frames hold only
    // waiting.
    world.StepFrames(3, 1.0f / 60);
    const std::size_t frames =
        breakroom::bench::RunSteadyFrames(state, [&] { world.Step(1.0f / 60); });
    // An item is one list waiting through one frame: 500 frames of 1,000 lists make 500,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(frames * n));
}
BENCHMARK(BM_ActionListWaitingFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

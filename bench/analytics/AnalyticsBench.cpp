// Analytics: what raising an event costs the main thread, and how many events per second the
// worker delivers to a receiver.

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

#include "bench/common/AllocCounter.h"
#include "game/services/analytics/AnalyticManager.h"

namespace {

using namespace breakroom;
namespace analytics = platform::analytics;

// Counts what arrives and keeps nothing, so the receiver costs next to nothing.
class CountingReceiver final : public analytics::IAnalyticsService {
public:
    bool CustomEvent(std::string_view, const analytics::Parameters&) override {
        received.fetch_add(1, std::memory_order_release);
        return true;
    }
    std::atomic<std::size_t> received{0};
};

struct Setup {
    platform::engine::World world{platform::engine::WorldDesc{.consoleLog = false}};
    std::shared_ptr<CountingReceiver> receiver = std::make_shared<CountingReceiver>();
    game::AnalyticManager* manager = nullptr;

    Setup() {
        world.Service<analytics::Analytics>().SetService(receiver);
        manager = &world.CreateObject("Analytics").AddComponent<game::AnalyticManager>();
        // A level's end as content raises it: three parameters besides the time.
        manager->AddEventParameter("level_ended", "minigame", std::string("Dodgeball"));
        manager->AddEventParameter("level_ended", "result", std::string("won"));
        manager->AddEventParameter("level_ended", "time", 41.5);
    }
    void WaitFor(std::size_t count) {
        while (receiver->received.load(std::memory_order_acquire) < count)
            std::this_thread::yield();
    }
};

// Main-thread time of one CustomEvent (the worker drains beside it).
void BM_AnalyticsCustomEvent(benchmark::State& state) {
    Setup s;
    std::size_t raised = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        s.manager->CustomEvent("level_ended");
        ++raised;
    }
    const std::size_t allocations = bench::Allocations() - before;
    s.WaitFor(raised);  // after the timed loop: every event reached the receiver
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(raised));
}
BENCHMARK(BM_AnalyticsCustomEvent)->UseRealTime();

// Events per second from raising to delivery, in bursts of `range(0)`.
void BM_AnalyticsThroughput(benchmark::State& state) {
    Setup s;
    const auto burst = static_cast<std::size_t>(state.range(0));
    std::size_t raised = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < burst; ++i)
            s.manager->CustomEvent("level_ended");
        raised += burst;
        s.WaitFor(raised);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(raised));
}
BENCHMARK(BM_AnalyticsThroughput)->Arg(1000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

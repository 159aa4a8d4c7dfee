// The popup queue at sizes far beyond the game's (a handful of waiting popups): enqueueing
// into a queue of N waiting records, and a whole queued request (the duplicate scan, then the
// insert) as WindowPopup::Init makes it.

#include <benchmark/benchmark.h>

#include <string>

#include "game/ui/popup/PopupData.h"
#include "game/ui/popup/PriorityQueue.h"

namespace {

using breakroom::game::PopupData;
using breakroom::game::PriorityQueue;

PriorityQueue<PopupData> Filled(int n) {
    PriorityQueue<PopupData> q;
    for (int i = 0; i < n; ++i) {
        PopupData d("Waiting " + std::to_string(i), "A popup that waits its turn.");
        d.priority = i % 10;
        q.Enqueue(std::move(d));
    }
    return q;
}

// A record of the highest priority value walks the whole list before it goes in at the end.
void BM_PopupQueueEnqueue(benchmark::State& state) {
    PriorityQueue<PopupData> q = Filled(static_cast<int>(state.range(0)));
    PopupData last("Last", "Goes to the end.");
    last.priority = 10;
    for (auto _ : state) {
        q.Enqueue(last);
        q.q.pop_back();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PopupQueueEnqueue)->Arg(4)->Arg(1000);

// Contains (every record compared) and then Enqueue: what a request costs while a popup shows.
void BM_PopupQueueRequest(benchmark::State& state) {
    PriorityQueue<PopupData> q = Filled(static_cast<int>(state.range(0)));
    PopupData fresh("Fresh", "Not queued yet.");
    fresh.priority = 10;
    for (auto _ : state) {
        if (!q.Contains(fresh))
            q.Enqueue(fresh);
        q.q.pop_back();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PopupQueueRequest)->Arg(4)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

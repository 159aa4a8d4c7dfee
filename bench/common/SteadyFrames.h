#pragma once
// The steady-frame loop every frame benchmark shares. `frame()` runs once before the timing
// starts, a warm-up frame whose first-use costs (a buffer's first growth, a service made on
// first use, a routine's first resumption) stay out of the figure; then once per iteration.
// Sets the counter allocs_per_frame (heap allocations per timed frame) and returns the number
// of timed frames. Heap allocations are counted by AllocCounter.h, which this includes: include
// this from exactly one source file of the program.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/common/AllocCounter.h"

namespace breakroom::bench {

template <typename Frame>
std::size_t RunSteadyFrames(benchmark::State& state, Frame&& frame) {
    frame();
    std::size_t frames = 0;
    const std::size_t before = Allocations();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(Allocations() - before) / static_cast<double>(frames) : 0.0;
    return frames;
}

}  // namespace breakroom::bench

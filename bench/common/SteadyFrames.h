#pragma once
// The steady-frame loops every frame benchmark shares, with their allocation counters. Heap
// allocations are counted by AllocCounter.h, which this includes: include this from exactly
// one source file of the program.
//
// RunSteadyFrames: every timed frame is a steady one. `frame()` runs `warmUpFrames` times
// before the timing starts (by default once), so that first-use costs (a buffer's first
// growth, a service made on first use, a routine's first resumption) stay out of the figure;
// then once per iteration. Sets allocs_per_frame (heap allocations per timed frame).
//
// RunFrames: for runs whose frames are not all steady (a match's opening show and its end, a
// round loaded again after each result), called with the first round ready to play.
// `frame()` runs one frame and returns whether it was a steady one; it runs once before the
// timing starts, the warm-up frame. `between()` runs before each timed frame, outside the
// counting; it pauses the timing itself for anything long (making the next round) and returns
// false to stop the run (after SkipWithError). Counts what the
// frame's own thread allocates (worker threads, such as the analytics sender, have their own
// lives) and sets the counters of FrameAllocations::Report.
//
// To find where a steady frame allocates, run the benchmark from a debug build with
// BREAKROOM_BENCH_ALLOC_TRACE=1: every allocation of a timed frame prints its call stack to
// standard error ("=== alloc N bytes" and the return addresses as program+offset, for
// addr2line -Cfipe PROGRAM), and every frame that allocated ends with "=== frame steady" or
// "=== frame not steady".

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>

#include "bench/common/AllocCounter.h"

namespace breakroom::bench {

// What a run of frames allocated: all of them, and the steady ones.
struct FrameAllocations {
    std::size_t frames = 0, allocs = 0, steadyFrames = 0, steadyAllocs = 0, allocating = 0;

    void Count(std::size_t made, bool steady) {
        ++frames;
        allocs += made;
        if (steady) {
            ++steadyFrames;
            steadyAllocs += made;
            allocating += made > 0 ? 1 : 0;
        }
    }
    // Sets steady_allocs_per_frame (the steady state's, the one to hold at 0),
    // allocs_per_frame (over every timed frame) and steady_frames_allocating (the share of
    // steady frames that allocate at all).
    void Report(benchmark::State& state) const {
        const auto per = [](std::size_t n, std::size_t d) {
            return d ? static_cast<double>(n) / static_cast<double>(d) : 0.0;
        };
        state.counters["steady_allocs_per_frame"] = per(steadyAllocs, steadyFrames);
        state.counters["allocs_per_frame"] = per(allocs, frames);
        state.counters["steady_frames_allocating"] = per(allocating, steadyFrames);
    }
};

inline bool TracingAllocations() {
    static const bool on = std::getenv("BREAKROOM_BENCH_ALLOC_TRACE") != nullptr;
    return on;
}

template <typename Frame>
std::size_t RunSteadyFrames(benchmark::State& state, Frame&& frame, int warmUpFrames = 1) {
    for (int i = 0; i < warmUpFrames; ++i)
        frame();
    const bool trace = TracingAllocations();
    std::size_t frames = 0;
    const std::size_t before = Allocations();
    for (auto _ : state) {
        const std::size_t frameBefore = ThreadAllocations();
        TraceThreadAllocations(trace);
        frame();
        TraceThreadAllocations(false);
        if (trace && ThreadAllocations() != frameBefore)
            TraceFrameEnd(true);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(Allocations() - before) / static_cast<double>(frames) : 0.0;
    return frames;
}

// Runs one frame (`frame()` returns whether it was steady) and counts what the calling thread
// allocated in it; for loops of their own (whole matches from the making of their worlds).
template <typename Frame>
bool CountFrame(FrameAllocations& counted, Frame&& frame) {
    const bool trace = TracingAllocations();
    const std::size_t before = ThreadAllocations();
    TraceThreadAllocations(trace);
    const bool steady = frame();
    TraceThreadAllocations(false);
    const std::size_t made = ThreadAllocations() - before;
    if (trace && made)
        TraceFrameEnd(steady);
    counted.Count(made, steady);
    return steady;
}

template <typename Between, typename Frame>
FrameAllocations RunFrames(benchmark::State& state, Between&& between, Frame&& frame) {
    FrameAllocations counted;
    frame();
    for (auto _ : state) {
        if (!between())
            return counted;
        CountFrame(counted, frame);
    }
    counted.Report(state);
    return counted;
}

}  // namespace breakroom::bench

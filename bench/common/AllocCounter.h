#pragma once
// Counts heap allocations in a benchmark program. Include from exactly one source file of the
// program: it replaces the global operator new.

#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free on purpose; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace breakroom::bench {
inline std::atomic<std::size_t> g_allocations{0};
inline std::size_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
// Those made by the calling thread alone (a world's frame, without its worker threads).
inline thread_local std::size_t t_allocations = 0;
inline std::size_t ThreadAllocations() {
    return t_allocations;
}

// While on, each allocation of the calling thread prints its call stack to standard error.
inline thread_local bool t_trace = false;
inline thread_local bool t_tracing = false;  // inside the printing, which may allocate itself
inline void TraceThreadAllocations(bool on) {
    t_trace = on;
}
inline void TraceAllocation(std::size_t size) {
    if (!t_trace || t_tracing)
        return;
    t_tracing = true;
    void* frames[48];
    const int n = ::backtrace(frames, 48);
    std::fprintf(stderr, "=== alloc %zu bytes\n", size);
    std::fflush(stderr);
    ::backtrace_symbols_fd(frames, n, 2);
    t_tracing = false;
}
inline void TraceFrameEnd(bool steady) {
    std::fprintf(stderr, "=== frame %s\n", steady ? "steady" : "not steady");
}
}  // namespace breakroom::bench

void* operator new(std::size_t size) {
    breakroom::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++breakroom::bench::t_allocations;
    breakroom::bench::TraceAllocation(size);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    breakroom::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++breakroom::bench::t_allocations;
    breakroom::bench::TraceAllocation(size);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

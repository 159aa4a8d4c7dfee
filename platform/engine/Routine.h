#pragma once
// Routines: C++20 coroutines that run across frames, hosted by a component.
//
//   Routine Blink(Light& l) {
//       for (;;) { l.Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   component.StartRoutine(Blink(light));
//
// A routine starts at once and runs until its first wait. Waits: WaitFrame (the next frame),
// WaitEndOfFrame (after drawing this frame), WaitSeconds (scaled time), WaitSecondsRealtime
// (unscaled time), WaitUntil / WaitWhile (a predicate checked once a frame), and awaiting
// another Routine (runs it to its end first). A routine ends at its end, when stopped by handle,
// or when its host component is destroyed or the host's object deactivated. Its frame is
// allocated once when it is made; waiting and resuming allocate nothing. Frames of ended
// routines are kept for reuse (per thread, by size), so a routine started again and again in
// play, as a pop-up's hide or a hit's flash, stops reaching the heap after its first run.
//
// A lambda that is itself a coroutine keeps its captures in the lambda object, not in the
// routine: the lambda must outlive the routine. Prefer functions and member functions that
// take what they need as parameters (parameters are copied into the routine's frame).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace breakroom::platform::engine {

class RoutineScheduler;
class Component;

// Identifies a running routine; stale handles are harmless.
struct RoutineHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
    bool IsSet() const { return slot != UINT32_MAX; }
    bool operator==(const RoutineHandle&) const = default;
};

// Base of every promise type whose coroutines can use the engine's waits. Other layers
// (for example scripted actions) derive their own promise types from it.
struct RoutinePromiseBase {
    // Coroutine frames come from a per-thread cache of freed frames of the same size class.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = UINT32_MAX;
    std::coroutine_handle<> continuation;  // the awaiting parent, if any
};

class [[nodiscard]] Routine {
public:
    struct promise_type : RoutinePromiseBase {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h)
                _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_h)
            _h.destroy();
    }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a routine runs it inside the awaiting one, which goes on when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            auto& cp = child.promise();
            cp.scheduler = parent.promise().scheduler;
            cp.slot = parent.promise().slot;
            cp.continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return {_h}; }
    Awaiter operator co_await() && noexcept { return {_h}; }

private:
    Handle _h;
};

// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, Frame, EndOfFrame, Seconds, SecondsRealtime, Predicate };

// The scheduler owns running routines and resumes them at their phase of the frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts the routine at once; it runs until its first wait. The host may be null
    // (a routine owned by nobody, stopped only by handle or by the scheduler's end).
    RoutineHandle Start(Routine routine, Component* host);
    // Stops a routine; a routine may stop itself, which ends it at its next wait.
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    // The host is going away: its routines keep their stop requests but forget the host.
    void ForgetHost(const Component& host);
    // Stops the routines the host runs now, in the order they were started.
    void StopHosted(const Component& host);
    // Whether the routine runs on the host.
    bool Hosts(RoutineHandle handle, const Component& host) const {
        return handle.slot < _slots.size() && _slots[handle.slot].live &&
               _slots[handle.slot].generation == handle.generation &&
               _slots[handle.slot].host == &host;
    }
    std::size_t RunningCount() const { return _running; }

    // Frame phases, called by the World with its clocks and frame number. Frame waits begun
    // in `frame` itself wait for the next frame.
    void ResumeFrameWaiters(double scaledNow, double unscaledNow, std::int64_t frame);
    void ResumeEndOfFrame();
    // True when the routine in the slot was asked to stop (its awaited children must not
    // hand control back to it).
    bool StopRequested(std::uint32_t slot) const {
        return slot < _slots.size() && _slots[slot].stopRequested;
    }

    // Used by the wait awaitables to park the innermost suspended coroutine.
    void ParkFrame(std::uint32_t slot, std::coroutine_handle<> h);
    void ParkEndOfFrame(std::uint32_t slot, std::coroutine_handle<> h);
    void ParkSeconds(std::uint32_t slot, std::coroutine_handle<> h, float seconds, bool realtime);
    void ParkPredicate(std::uint32_t slot, std::coroutine_handle<> h, bool (*check)(const void*),
                       const void* ctx);

    void SetClocks(double scaledNow, double unscaledNow, std::int64_t frame) {
        _scaledNow = scaledNow;
        _unscaledNow = unscaledNow;
        _frameIndex = frame;
    }

    // Called by a failing routine's promise; the routine is ended at once.
    void ReportException(std::uint32_t slot, std::exception_ptr e);
    // Hook for reporting a routine that ended with an exception (the World logs it).
    void (*onException)(void* ctx, const char* what) = nullptr;
    void* onExceptionCtx = nullptr;

private:
    struct Slot {
        std::coroutine_handle<> root;
        std::coroutine_handle<> current;
        Component* host = nullptr;
        std::uint64_t startOrder = 0;  // when it was started, counted over the scheduler's life
        std::uint32_t generation = 0;
        WaitKind wait = WaitKind::None;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        double wakeAt = 0;
        bool (*check)(const void*) = nullptr;
        const void* ctx = nullptr;
    };
    struct Parked {
        std::uint32_t slot;
        std::uint32_t generation;
        std::int64_t frame;  // when the wait began
    };

    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    bool Valid(const Parked& p, WaitKind kind) const;

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<Parked> _frame, _endOfFrame, _timed, _predicates, _scratch, _scratch2;
    std::size_t _running = 0;
    std::uint64_t _started = 0;
    double _scaledNow = 0, _unscaledNow = 0;
    std::int64_t _frameIndex = 0;
    friend class Component;
};

inline std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A parent that was stopped (or whose child failed) is not resumed; the scheduler ends it.
    if (p.continuation && !(p.scheduler && p.scheduler->StopRequested(p.slot)))
        return p.continuation;
    return std::noop_coroutine();
}

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        h.promise().scheduler->ParkFrame(h.promise().slot, h);
    }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        h.promise().scheduler->ParkEndOfFrame(h.promise().slot, h);
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled time. A wait of 0 or less lasts until the next frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        h.promise().scheduler->ParkSeconds(h.promise().slot, h, seconds, false);
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time (runs while the time scale is 0).
struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        h.promise().scheduler->ParkSeconds(h.promise().slot, h, seconds, true);
    }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, checking it once a frame after the frame waiters.
// Goes on at once, without waiting a frame, when it already holds.
template <typename Pred>
struct WaitUntil {
    Pred pred;
    bool await_ready() { return pred(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        h.promise().scheduler->ParkPredicate(
            h.promise().slot, h, [](const void* c) { return (*static_cast<const Pred*>(c))(); },
            &pred);
    }
    void await_resume() const noexcept {}
};
template <typename Pred>
WaitUntil(Pred) -> WaitUntil<Pred>;

template <typename Pred>
struct WaitWhile {
    Pred pred;
    bool await_ready() { return !pred(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        h.promise().scheduler->ParkPredicate(
            h.promise().slot, h, [](const void* c) { return !(*static_cast<const Pred*>(c))(); },
            &pred);
    }
    void await_resume() const noexcept {}
};
template <typename Pred>
WaitWhile(Pred) -> WaitWhile<Pred>;

}  // namespace breakroom::platform::engine

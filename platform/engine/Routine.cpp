#include "platform/engine/Routine.h"

#include <algorithm>
#include <array>
#include <new>

#include "platform/engine/Component.h"

namespace breakroom::platform::engine {

namespace {

// Address sanitizer builds hand every frame back to the heap, so that a frame used after its
// routine ended is still reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCacheFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCacheFrames = false;
#else
constexpr bool kCacheFrames = true;
#endif
#else
constexpr bool kCacheFrames = true;
#endif

// Freed frames by size class (64-byte steps up to 1 KiB), each class a singly linked list
// threaded through the frames themselves. A class keeps at most kMaxKept frames, so a burst of
// routines does not pin its peak memory for good.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 16;
constexpr std::size_t kMaxKept = 256;

struct FreeFrame {
    FreeFrame* next;
};
struct FrameBin {
    FreeFrame* head;
    std::size_t count;
};
// Trivially destructible, so its storage stays usable until the thread ends: a routine whose
// frame is freed by a thread's or the program's last destructors still finds it.
struct FrameBins {
    std::array<FrameBin, kClasses> bins;
    bool closed;  // the thread is ending: frames go straight back to the heap
};
thread_local FrameBins tFrames{};

// Hands the kept frames back to the heap when the thread ends.
struct FrameBinsDrain {
    ~FrameBinsDrain() {
        tFrames.closed = true;
        for (FrameBin& bin : tFrames.bins) {
            while (FreeFrame* frame = bin.head) {
                bin.head = frame->next;
                ::operator delete(frame);
            }
            bin.count = 0;
        }
    }
};

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}

void* TakeFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || tFrames.closed)
        return ::operator new(size);
    FrameBin& bin = tFrames.bins[c];
    if (FreeFrame* frame = bin.head) {
        bin.head = frame->next;
        --bin.count;
        return frame;
    }
    thread_local FrameBinsDrain drain;  // made at the thread's first frame, run at its end
    (void)drain;
    return ::operator new((c + 1) * kStep);
}

void GiveFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || tFrames.closed || tFrames.bins[c].count >= kMaxKept) {
        ::operator delete(frame);
        return;
    }
    FrameBin& bin = tFrames.bins[c];
    bin.head = ::new (frame) FreeFrame{bin.head};
    ++bin.count;
}

}  // namespace

void* RoutinePromiseBase::operator new(std::size_t size) {
    if constexpr (!kCacheFrames)
        return ::operator new(size);
    return TakeFrame(size);
}

void RoutinePromiseBase::operator delete(void* frame, std::size_t size) noexcept {
    if constexpr (!kCacheFrames) {
        ::operator delete(frame);
        return;
    }
    GiveFrame(frame, size);
}

void Routine::promise_type::unhandled_exception() {
    if (scheduler)
        scheduler->ReportException(slot, std::current_exception());
}

RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].live && _slots[i].root)
            _slots[i].root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* host) {
    if (!routine.Valid() || routine.Done())
        return {};
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
        // Every slot may be free at once: room for them all, so that a routine's end never
        // allocates.
        _free.reserve(_slots.capacity());
    }
    Routine::Handle h = routine.Release();
    h.promise().scheduler = this;
    h.promise().slot = slot;
    Slot& s = _slots[slot];
    s.root = h;
    s.current = h;
    s.host = host;
    s.startOrder = ++_started;
    s.live = true;
    s.stopRequested = false;
    s.wait = WaitKind::None;
    ++_running;
    RoutineHandle handle{slot, s.generation};
    if (host)
        ++host->_routineCount;
    Resume(slot);
    return handle;
}

void RoutineScheduler::ForgetHost(const Component& host) {
    for (Slot& s : _slots) {
        if (s.live && s.host == &host)
            s.host = nullptr;
    }
}

void RoutineScheduler::StopHosted(const Component& host) {
    // One at a time by start order, looking again after each stop: stopping runs the routine's
    // destructors, which may start or stop routines. Those started meanwhile are left running.
    const std::uint64_t end = _started;
    std::uint64_t after = 0;
    for (;;) {
        std::uint32_t next = 0;
        std::uint64_t order = end + 1;
        for (std::uint32_t i = 0; i < _slots.size(); ++i) {
            const Slot& s = _slots[i];
            if (s.live && s.host == &host && !s.stopRequested && s.startOrder > after &&
                s.startOrder < order) {
                next = i;
                order = s.startOrder;
            }
        }
        if (order > end)
            return;
        after = order;
        Stop({next, _slots[next].generation});
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.slot < _slots.size() && _slots[h.slot].live &&
           _slots[h.slot].generation == h.generation && !_slots[h.slot].stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h))
        return;
    if (_slots[h.slot].running) {
        _slots[h.slot].stopRequested = true;  // ends when it next suspends
        return;
    }
    Finish(h.slot);
}

void RoutineScheduler::ReportException(std::uint32_t slot, std::exception_ptr e) {
    if (slot < _slots.size())
        _slots[slot].stopRequested = true;
    const char* what = "unknown exception";
    std::string text;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        text = ex.what();
        what = text.c_str();
    } catch (...) {
    }
    if (onException)
        onException(onExceptionCtx, what);
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    _slots[slot].running = true;
    _slots[slot].wait = WaitKind::None;
    std::coroutine_handle<> h = _slots[slot].current;
    h.resume();
    // The slots may have grown while the routine ran: index again.
    Slot& s = _slots[slot];
    s.running = false;
    if (s.root.done() || s.stopRequested || s.wait == WaitKind::None)
        Finish(slot);
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Slot& s = _slots[slot];
    if (!s.live)
        return;
    Component* host = s.host;
    std::coroutine_handle<> root = s.root;
    s.live = false;
    s.root = {};
    s.current = {};
    s.host = nullptr;
    s.wait = WaitKind::None;
    s.check = nullptr;
    s.ctx = nullptr;
    ++s.generation;
    --_running;
    _free.push_back(slot);
    if (host)
        --host->_routineCount;
    // Destroying the root frame destroys the frames of awaited child routines with it.
    if (root)
        root.destroy();
}

void RoutineScheduler::ParkFrame(std::uint32_t slot, std::coroutine_handle<> h) {
    Slot& s = _slots[slot];
    s.current = h;
    s.wait = WaitKind::Frame;
    _frame.push_back({slot, s.generation, _frameIndex});
}

void RoutineScheduler::ParkEndOfFrame(std::uint32_t slot, std::coroutine_handle<> h) {
    Slot& s = _slots[slot];
    s.current = h;
    s.wait = WaitKind::EndOfFrame;
    _endOfFrame.push_back({slot, s.generation, _frameIndex});
}

void RoutineScheduler::ParkSeconds(std::uint32_t slot, std::coroutine_handle<> h, float seconds,
                                   bool realtime) {
    if (seconds <= 0) {
        ParkFrame(slot, h);
        return;
    }
    Slot& s = _slots[slot];
    s.current = h;
    s.wait = realtime ? WaitKind::SecondsRealtime : WaitKind::Seconds;
    s.wakeAt = (realtime ? _unscaledNow : _scaledNow) + static_cast<double>(seconds);
    _timed.push_back({slot, s.generation, _frameIndex});
}

void RoutineScheduler::ParkPredicate(std::uint32_t slot, std::coroutine_handle<> h,
                                     bool (*check)(const void*), const void* ctx) {
    Slot& s = _slots[slot];
    s.current = h;
    s.wait = WaitKind::Predicate;
    s.check = check;
    s.ctx = ctx;
    _predicates.push_back({slot, s.generation, _frameIndex});
}

bool RoutineScheduler::Valid(const Parked& p, WaitKind kind) const {
    const Slot& s = _slots[p.slot];
    return s.live && s.generation == p.generation && s.wait == kind && !s.stopRequested;
}

void RoutineScheduler::ResumeFrameWaiters(double scaledNow, double unscaledNow,
                                          std::int64_t frame) {
    _scaledNow = scaledNow;
    _unscaledNow = unscaledNow;
    _frameIndex = frame;

    // Waits begun in this very frame are left for the next one.
    std::swap(_frame, _scratch);
    for (const Parked& p : _scratch) {
        if (!Valid(p, WaitKind::Frame))
            continue;
        if (p.frame >= frame) {
            _frame.push_back(p);
        } else {
            Resume(p.slot);
        }
    }
    _scratch.clear();

    // Timed waits: collect the due ones first, then resume them in the order they waited.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < _timed.size(); ++i) {
        const Parked p = _timed[i];
        const Slot& s = _slots[p.slot];
        bool scaled = Valid(p, WaitKind::Seconds);
        bool realtime = !scaled && Valid(p, WaitKind::SecondsRealtime);
        if (!scaled && !realtime)
            continue;
        double now = scaled ? _scaledNow : _unscaledNow;
        // A few microseconds of slack absorb float steps: 3 x 0.1f is just under 0.3f.
        if (now + 1e-5 >= s.wakeAt) {
            _scratch.push_back(p);
        } else {
            _timed[keep++] = p;
        }
    }
    _timed.resize(keep);
    for (const Parked& p : _scratch) {
        if (_slots[p.slot].live && _slots[p.slot].generation == p.generation)
            Resume(p.slot);
    }
    _scratch.clear();

    std::swap(_predicates, _scratch2);
    for (const Parked& p : _scratch2) {
        if (!Valid(p, WaitKind::Predicate))
            continue;
        const Slot& s = _slots[p.slot];
        if (p.frame < frame && s.check(s.ctx)) {
            Resume(p.slot);
        } else {
            _predicates.push_back(p);
        }
    }
    _scratch2.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::swap(_endOfFrame, _scratch);
    for (const Parked& p : _scratch) {
        if (Valid(p, WaitKind::EndOfFrame))
            Resume(p.slot);
    }
    _scratch.clear();
}

}  // namespace breakroom::platform::engine

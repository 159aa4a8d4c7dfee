#pragma once
// ActionStep: the coroutine type of an action's step across frames. Its promise derives from
// the engine's RoutinePromiseBase, so a step can co_await every engine wait (WaitFrame,
// WaitEndOfFrame, WaitSeconds, WaitSecondsRealtime, WaitUntil, WaitWhile, a Routine) and
// another ActionStep. It hands values back to the action list with co_yield:
//
//   ActionStep Execute(SceneObject* target, ActionList& list, int index) override {
//       co_await WaitSeconds{1};  // a wait is a handed-back value too: the list goes on
//       co_yield 2;               // an int is a jump offset: skip the next two actions
//   }
//
// The last value handed back decides what follows: an int is a jump offset added to the
// action's index (0: the next action); any other value (a wait, a string...) also goes on
// with the next action; a step that handed back nothing ends the whole list. co_yield EndList{}
// forgets the values handed back so far, so the list ends when the step ends right after.
// co_yield goes on at once; only awaits wait. A step frame is allocated once when it is made;
// waiting allocates nothing.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "platform/engine/Routine.h"

namespace breakroom::platform::vscript {

// What a step handed back last.
struct StepResult {
    enum class Kind : std::uint8_t { None, Jump, Other };
    Kind kind = Kind::None;
    int jump = 0;
};

// Handed back to make the step's last value empty again (the list ends after the step).
struct EndList {};

class [[nodiscard]] ActionStep {
public:
    struct promise_type : engine::RoutinePromiseBase {
        StepResult last;
        std::exception_ptr error;

        ActionStep get_return_object() noexcept {
            return ActionStep(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                // A list whose routine was stopped is not resumed; the scheduler ends it.
                if (p.continuation && !(p.scheduler && p.scheduler->StopRequested(p.slot)))
                    return p.continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Kept for the list, which logs it and stops there.
        void unhandled_exception() noexcept { error = std::current_exception(); }

        template <typename T>
        std::suspend_never yield_value(T&& value) noexcept {
            using V = std::remove_cvref_t<T>;
            if constexpr (std::is_same_v<V, EndList>) {
                last = {};
            } else if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
                last = {StepResult::Kind::Jump, static_cast<int>(value)};
            } else {
                last = {StepResult::Kind::Other, 0};
            }
            return {};
        }

        // Every await hands back a value (the wait), as far as the list is concerned.
        template <typename A>
        A&& await_transform(A&& awaitable) noexcept {
            last = {StepResult::Kind::Other, 0};
            return std::forward<A>(awaitable);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    ActionStep() = default;
    explicit ActionStep(Handle h) : _h(h) {}
    ActionStep(ActionStep&& o) noexcept : _h(std::exchange(o._h, {})) {}
    ActionStep& operator=(ActionStep&& o) noexcept {
        if (this != &o) {
            if (_h)
                _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ActionStep(const ActionStep&) = delete;
    ~ActionStep() {
        if (_h)
            _h.destroy();
    }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }
    // What the step handed back last (so far, while it runs).
    StepResult Result() const { return _h ? _h.promise().last : StepResult{}; }
    // The exception the step ended with, if any.
    std::exception_ptr Error() const { return _h ? _h.promise().error : nullptr; }

    // Awaiting a step runs it inside the awaiting coroutine (a list's routine or another
    // step), which goes on when it ends and receives its result. A step awaited by another
    // step passes its failure on to it; a list's routine reads Error() itself.
    struct Awaiter {
        Handle child;
        bool passFailureOn = false;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            auto& cp = child.promise();
            cp.scheduler = parent.promise().scheduler;
            cp.slot = parent.promise().slot;
            cp.continuation = parent;
            passFailureOn = std::is_same_v<P, promise_type>;
            return child;
        }
        StepResult await_resume() const {
            if (!child)
                return {};
            if (passFailureOn && child.promise().error)
                std::rethrow_exception(child.promise().error);
            return child.promise().last;
        }
    };
    Awaiter operator co_await() & noexcept { return {_h}; }
    Awaiter operator co_await() && noexcept { return {_h}; }

private:
    Handle _h;
};

}  // namespace breakroom::platform::vscript

#pragma once
// Queues actions from any thread and runs them on the main thread, once a frame. A frame runs
// the actions that were queued when its drain began; an action queued meanwhile (also by an
// action itself, as a polling action does) waits for the next frame, so the frame always ends.
// The queue and the registered dispatcher are the only state shared between threads: the
// queue is used under its lock, and the registration is an atomic pointer that is also changed
// under the lock. Actions run while the lock is held, so the lock lets the same thread take it
// again: an action may enqueue another.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/engine/ClassState.h"
#include "platform/engine/World.h"

namespace breakroom::game {

class MainThreadDispatcher : public platform::engine::Component {
public:
    using Action = std::function<void()>;

    // The registered dispatcher; when there is none, an error that it is missing is logged
    // (on a thread with a world) and nullptr returned. Exists() lets callers test first. Any
    // thread.
    static MainThreadDispatcher* Instance();
    static bool Exists();

    // Any thread. Uses only the shared queue, never the object's own state.
    void Enqueue(Action action);
    // Any thread: queues `action` when a dispatcher is registered, in one step under the lock,
    // so a dispatcher destroyed meanwhile on the main thread is never reached. False (and
    // nothing queued) when there is none.
    static bool TryEnqueue(Action action);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline std::recursive_mutex _lock;
    static inline std::deque<Action> _executionQueue;
    static inline std::atomic<MainThreadDispatcher*> _instance = nullptr;
    static inline platform::engine::ClassStateReset _reset{[] {
        std::lock_guard guard(_lock);
        _executionQueue.clear();
        _instance.store(nullptr);
    }};
};

}  // namespace breakroom::game

#pragma once
// Queues actions from any thread and runs them on the main thread, once a frame, until the
// queue is empty. The queue is the only state it shares between threads and is always used
// under its lock. Actions run while the lock is held, so the lock lets the same thread take it
// again: an action may enqueue another, which runs in the same pass.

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
    // and nullptr returned. Exists() lets callers test first.
    static MainThreadDispatcher* Instance();
    static bool Exists();

    // Any thread.
    void Enqueue(Action action);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline std::recursive_mutex _lock;
    static inline std::deque<Action> _executionQueue;
    static inline MainThreadDispatcher* _instance = nullptr;
    static inline platform::engine::ClassStateReset _reset{[] {
        std::lock_guard guard(_lock);
        _executionQueue.clear();
        _instance = nullptr;
    }};
};

}  // namespace breakroom::game

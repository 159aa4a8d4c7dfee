/*
 * The first dispatcher to awake registers itself, and each dispatcher's Update drains the one
 * static queue. Enqueue adds to that queue unconditionally, TryEnqueue only while a dispatcher is
 * registered.
 */
#include "game/flow/MainThreadDispatcher.h"

namespace breakroom::game {

using namespace platform::engine;

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    MainThreadDispatcher* instance = _instance.load();
    if (!instance) {
        if (World* w = World::Current()) {
            w->log.Error(
                "MainThreadDispatcher is missing: add a MainThreadDispatcher to the scene before "
                "using it");
        }
    }
    return instance;
}

bool MainThreadDispatcher::Exists() {
    return _instance.load() != nullptr;
}

void MainThreadDispatcher::Awake() {
    {
        std::lock_guard guard(_lock);
        if (_instance.load())
            return;
        _instance.store(this);
    }
    // Only an object without a parent is marked to survive scene loads.
    if (!gameObject().parent())
        world().scenes().DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::Update() {
    std::lock_guard guard(_lock);
    // Only what is queued now: an action queued while these run (by another thread or by one
    // of them) goes behind them and runs next frame.
    for (std::size_t n = _executionQueue.size(); n > 0 && !_executionQueue.empty(); --n) {
        // Moved out and popped before it runs, so an action that enqueues another changes the
        // deque while no reference into it is held.
        Action action = std::move(_executionQueue.front());
        _executionQueue.pop_front();
        if (action)
            action();
    }
}

void MainThreadDispatcher::Enqueue(Action action) {
    std::lock_guard guard(_lock);
    _executionQueue.push_back(std::move(action));
}

bool MainThreadDispatcher::TryEnqueue(Action action) {
    std::lock_guard guard(_lock);
    if (!_instance.load())
        return false;
    _executionQueue.push_back(std::move(action));
    return true;
}

void MainThreadDispatcher::OnDestroy() {
    std::lock_guard guard(_lock);
    // A duplicate that never registered leaves the first dispatcher's registration alone when it
    // is destroyed.
    if (_instance.load() == this)
        _instance.store(nullptr);
}

}  // namespace breakroom::game

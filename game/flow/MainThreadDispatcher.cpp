#include "game/flow/MainThreadDispatcher.h"

namespace breakroom::game {

using namespace platform::engine;

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (!_instance) {
        if (World* w = World::Current()) {
            w->log.Error(
                "MainThreadDispatcher is missing: add a MainThreadDispatcher to the scene before "
                "using it");
        }
    }
    return _instance;
}

bool MainThreadDispatcher::Exists() {
    return _instance != nullptr;
}

void MainThreadDispatcher::Awake() {
    if (_instance)
        return;
    _instance = this;
    if (!gameObject().parent())
        world().scenes().DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::Update() {
    std::lock_guard guard(_lock);
    while (!_executionQueue.empty()) {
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

void MainThreadDispatcher::OnDestroy() {
    if (_instance == this)
        _instance = nullptr;
}

}  // namespace breakroom::game

#include "game/flow/RoutineLoader.h"

namespace breakroom::game {

using namespace platform::engine;

void RoutineLoader::Awake() {
    world().application.targetFrameRate = 60;
}

Routine RoutineLoader::EndFrame(Action action) {
    co_await WaitEndOfFrame{};
    action();
}

Routine RoutineLoader::NextFrame(Action action) {
    co_await WaitFrame{};
    action();
}

Routine RoutineLoader::Delayed(Action action, float time) {
    co_await WaitSeconds{time};
    action();
}

Routine RoutineLoader::NamedDelayed(std::string name, Action action, float time) {
    co_await WaitSeconds{time};
    action();
    // By name, not by identity: an action that re-armed its own name loses the new entry here,
    // so that routine can no longer be cancelled by name.
    runningRoutineDictionary.erase(name);
}

Routine RoutineLoader::Repeating(Action action, float timeInterval) {
    action();
    for (;;) {
        co_await WaitSeconds{timeInterval};
        action();
    }
}

void RoutineLoader::LoadEndFrameAction(Action action) {
    StartRoutine(EndFrame(std::move(action)));
}
void RoutineLoader::LoadNextFrameAction(Action action) {
    StartRoutine(NextFrame(std::move(action)));
}
void RoutineLoader::LoadDelayedAction(Action action, float time) {
    StartRoutine(Delayed(std::move(action), time));
}

void RoutineLoader::LoadDelayedAction(const std::string& name, Action action, float time) {
    CancelAction(name);
    // Stored before it starts: a zero delay still waits a frame, so the entry is in place
    // before the routine can remove it.
    RoutineHandle h = StartRoutine(NamedDelayed(name, std::move(action), time));
    if (h.IsSet() && world().routines().IsRunning(h))
        runningRoutineDictionary[name] = h;
}

void RoutineLoader::CancelAction(const std::string& name) {
    auto it = runningRoutineDictionary.find(name);
    if (it == runningRoutineDictionary.end())
        return;
    RoutineHandle h = it->second;
    runningRoutineDictionary.erase(it);
    StopRoutine(h);
}

void RoutineLoader::LoadRepeatingAction(const std::string& name, Action action,
                                        float timeInterval) {
    CancelRepeatingAction(name);
    RoutineHandle h = StartRoutine(Repeating(std::move(action), timeInterval));
    if (h.IsSet() && world().routines().IsRunning(h))
        runningRepeatingRoutineDictionary[name] = h;
}

void RoutineLoader::CancelRepeatingAction(const std::string& name) {
    auto it = runningRepeatingRoutineDictionary.find(name);
    if (it == runningRepeatingRoutineDictionary.end())
        return;
    RoutineHandle h = it->second;
    runningRepeatingRoutineDictionary.erase(it);
    StopRoutine(h);
}

RoutineHandle RoutineLoader::LoadAction(Routine routine) {
    return StartRoutine(std::move(routine));
}

}  // namespace breakroom::game

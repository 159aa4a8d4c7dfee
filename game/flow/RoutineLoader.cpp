#include "game/flow/RoutineLoader.h"

#include <cmath>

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
    // This routine still holds the name (replacing or cancelling it would have stopped it), and
    // gives it up before the action runs: an action that re-arms its own name stores the new
    // routine, which later calls under that name then replace or cancel.
    runningRoutineDictionary.erase(name);
    action();
}

namespace {
// A NaN time would never elapse: the routine would wait, and hold its name, forever.
bool RefuseNaN(World& world, const char* what, const std::string& name, float time) {
    if (!std::isnan(time))
        return false;
    world.log.Error("RoutineLoader: {} '{}' refused: its time is not a number", what, name);
    return true;
}
}  // namespace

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
    if (RefuseNaN(world(), "delayed action", "", time))
        return;
    StartRoutine(Delayed(std::move(action), time));
}

void RoutineLoader::LoadDelayedAction(const std::string& name, Action action, float time) {
    if (RefuseNaN(world(), "delayed action", name, time))
        return;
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
    if (RefuseNaN(world(), "repeating action", name, timeInterval))
        return;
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

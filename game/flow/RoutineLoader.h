#pragma once
// Runs work later: at the end of the frame, on the next frame, after a delay in scaled time, or
// repeatedly; optionally under a name, so that a later call replaces or cancels it. Also the
// host on which other objects start their own routines. Sets the application's frame rate to
// 60 when it is made. Everything it runs stops when its object is destroyed. A time that is
// not a number is refused and logged, since it would never elapse.

#include <functional>
#include <map>
#include <string>

#include "game/foundation/LazySingleton.h"

namespace breakroom::game {

class RoutineLoader : public LazySingleton<RoutineLoader> {
public:
    using Action = std::function<void()>;

    std::map<std::string, platform::engine::RoutineHandle> runningRoutineDictionary;
    std::map<std::string, platform::engine::RoutineHandle> runningRepeatingRoutineDictionary;

    void LoadEndFrameAction(Action action);
    void LoadNextFrameAction(Action action);
    // Runs after `time` seconds of scaled time; cannot be cancelled.
    void LoadDelayedAction(Action action, float time);
    // Runs after `time` seconds, replacing the action waiting under the same name.
    void LoadDelayedAction(const std::string& name, Action action, float time);
    void LoadDelayedAction(const platform::engine::SceneObject& object, Action action, float time) {
        LoadDelayedAction(object.name(), std::move(action), time);
    }
    void CancelAction(const std::string& name);
    void CancelAction(const platform::engine::SceneObject& object) { CancelAction(object.name()); }

    // Runs at once, then every `timeInterval` seconds until cancelled or replaced.
    void LoadRepeatingAction(const std::string& name, Action action, float timeInterval);
    void LoadRepeatingAction(const platform::engine::SceneObject& object, Action action,
                             float timeInterval) {
        LoadRepeatingAction(object.name(), std::move(action), timeInterval);
    }
    void CancelRepeatingAction(const std::string& name);
    void CancelRepeatingAction(const platform::engine::SceneObject& object) {
        CancelRepeatingAction(object.name());
    }

    // Starts a routine supplied by the caller on this host.
    platform::engine::RoutineHandle LoadAction(platform::engine::Routine routine);

protected:
    void Awake() override;

private:
    platform::engine::Routine EndFrame(Action action);
    platform::engine::Routine NextFrame(Action action);
    platform::engine::Routine Delayed(Action action, float time);
    platform::engine::Routine NamedDelayed(std::string name, Action action, float time);
    platform::engine::Routine Repeating(Action action, float timeInterval);
};

}  // namespace breakroom::game

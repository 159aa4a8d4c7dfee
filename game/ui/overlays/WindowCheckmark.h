#pragma once
// WindowCheckmark: a check mark that pops up when a named event is raised. Initialize
// subscribes to `eventname` on the named-event bus (once, however often it is initialised;
// unsubscribed when the window is destroyed). On each raising the window opens at once, the
// mark plays its "Open" pop (a scale from 0 to 1 of `checkMarkAnimator`) and the window closes
// itself 3 seconds (scaled) later; a new raising during the wait restarts it. One made after the
// window manager registered the scene's windows (in a minigame's level template) joins the
// registry when it wakes, so it is prepared and subscribed all the same.

#include <string>

#include "game/ui/windows/WindowBase.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Ease.h"

namespace breakroom::game {

class WindowCheckmark : public WindowBase {
public:
    static constexpr float kAutoCloseSeconds = 3;

    // Editor-set fields.
    platform::engine::Ref<platform::engine::SceneObject> checkMarkAnimator;
    std::string eventname;
    float openDuration = 0.35f;
    platform::tween::Ease openEase = platform::tween::Ease::OutBack;

    void Initialize() override;
    void DisplayUnlockedAnimation();
    bool IsSubscribed() const { return _subscribed; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnEvent(platform::engine::SceneObject* invoker);
    platform::engine::Routine AutoClose();

    platform::engine::RoutineHandle autoCloseRoutine;
    std::string _subscribedName;
    bool _subscribed = false;
};

}  // namespace breakroom::game

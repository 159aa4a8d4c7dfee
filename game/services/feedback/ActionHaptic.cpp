/*
 * Turns a scripting action into a haptics call: InstantExecute checks the elapsed real time, and
 * ToFeedback maps the content's vibration kind to the platform's. The gap is kept per action
 * object, so two actions do not hold each other back.
 */
#include "game/services/feedback/ActionHaptic.h"

#include "platform/haptics/HapticsService.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {

using platform::haptics::HapticFeedback;

HapticFeedback ActionHaptic::ToFeedback(Type type) {
    switch (type) {
        case Type::Warning:
            return HapticFeedback::Warning;
        case Type::Failure:
            return HapticFeedback::Failure;
        case Type::Success:
            return HapticFeedback::Success;
        case Type::Light:
            return HapticFeedback::Light;
        case Type::Medium:
            return HapticFeedback::Medium;
        case Type::Heavy:
            return HapticFeedback::Heavy;
        case Type::Default:
            return HapticFeedback::Default;
        case Type::Vibrate:
            return HapticFeedback::Vibrate;
        case Type::Selection:
            return HapticFeedback::Selection;
    }
    // Reached only by a number outside the enum, since the switch covers every enumerator.
    return HapticFeedback::Default;
}

bool ActionHaptic::InstantExecute(platform::engine::SceneObject*,
                                  platform::vscript::ActionList& actions, int) {
    platform::engine::World& world = actions.world();
    const auto now = static_cast<float>(world.time.realtimeSinceStartup());
    // A skipped run leaves lastTime alone, so the gap counts from the last one played: with a gap
    // of 0.5 and a play at 10.0, a run at 10.3 is skipped and one at 10.5 plays.
    if (now - lastTime >= minTimeBetweenVibrations) {
        lastTime = now;
        world.Service<platform::haptics::HapticsService>().Play(ToFeedback(vibration));
    }
    return true;
}

}  // namespace breakroom::game

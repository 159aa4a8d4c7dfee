#pragma once
// A scripting action that plays one kind of vibration, at most once per
// `minTimeBetweenVibrations` seconds of real time. Instant: the list always goes on.

#include "platform/haptics/HapticFeedback.h"
#include "platform/vscript/Action.h"

namespace breakroom::game {

class ActionHaptic : public platform::vscript::Action {
public:
    // Each plays the haptics feedback of the same name.
    enum class Type {
        Warning = 0,
        Failure = 1,
        Success = 2,
        Light = 3,
        Medium = 4,
        Heavy = 5,
        Default = 6,
        Vibrate = 7,
        Selection = 8,
    };

    Type vibration = Type::Default;
    float minTimeBetweenVibrations = 0;  // seconds of real time
    // Real time since start-up of the last vibration this action played (also while the
    // haptics were switched off); 0 at creation.
    float lastTime = 0;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;

    static platform::haptics::HapticFeedback ToFeedback(Type type);
};

}  // namespace breakroom::game

#pragma once
// Waits `waitTime` seconds of scaled game time multiplied by the number in `variable` (read
// once, for the target, when the wait starts; absent counts as 0). A variable that holds no
// number fails the step with an invalid-cast error, which stops the list.

#include "game/scripting/TimedWait.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ActionWaitScalable : public TimedWait {
public:
    platform::vscript::VariableReference variable;
    float waitTime = 0;  // seconds

    platform::vscript::ActionStep Execute(platform::engine::SceneObject* target,
                                          platform::vscript::ActionList& actions,
                                          int index) override;
};

}  // namespace breakroom::game

#pragma once
// Waits as many seconds of scaled game time as the number in `variable` (read once, for the
// target, when the wait starts; absent counts as 0, so the wait ends at its first check). A
// variable that holds no number fails the step with an invalid-cast error.

#include "game/scripting/TimedWait.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ActionWaitForVariable : public TimedWait {
public:
    platform::vscript::VariableReference variable;

    platform::vscript::ActionStep Execute(platform::engine::SceneObject* target,
                                          platform::vscript::ActionList& actions,
                                          int index) override;
};

}  // namespace breakroom::game

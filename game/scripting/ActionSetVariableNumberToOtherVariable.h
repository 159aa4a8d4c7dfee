#pragma once
// Copies the value of `sourceVariable` (resolved without a target), whatever its type, into
// `targetVariable` (resolved against the target). Nothing happens when either is unset.

#include "platform/vscript/Action.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ActionSetVariableNumberToOtherVariable : public platform::vscript::Action {
public:
    platform::vscript::VariableReference sourceVariable;
    platform::vscript::VariableReference targetVariable;

    bool InstantExecute(platform::engine::SceneObject* target, platform::vscript::ActionList&,
                        int) override {
        if (sourceVariable.IsSet() && targetVariable.IsSet())
            targetVariable.Set(target, sourceVariable.Get(nullptr));
        return true;
    }
};

}  // namespace breakroom::game

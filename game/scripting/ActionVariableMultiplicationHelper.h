#pragma once
// Stores `multiplied` times `value` (both read for the target) into `result` as a float; the
// store is resolved without a target, so `result` names a global variable.

#include "platform/vscript/Action.h"
#include "platform/vscript/Property.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ActionVariableMultiplicationHelper : public platform::vscript::Action {
public:
    platform::vscript::VariableReference result;
    platform::vscript::NumberProperty multiplied = 0.0f;
    platform::vscript::NumberProperty value = 0.0f;

    bool InstantExecute(platform::engine::SceneObject* target, platform::vscript::ActionList&,
                        int) override {
        result.Set(nullptr, platform::vscript::Value(multiplied.Get(target) * value.Get(target)));
        return true;
    }
};

}  // namespace breakroom::game

#pragma once
// Stores `numberToSubstract` minus `value` into `result` (a global variable: the store is
// resolved without a target), each number read for the target and rounded to the nearest int
// with halves to the even neighbour first (10.6 - 2.5 -> 11 - 2 = 9). A number outside the
// int range fails the step with an overflow error.

#include "platform/vscript/Action.h"
#include "platform/vscript/Property.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ActionSubtractByNumberAndSetResult : public platform::vscript::Action {
public:
    platform::vscript::VariableReference result;
    platform::vscript::NumberProperty numberToSubstract = 0.0f;
    platform::vscript::NumberProperty value = 0.0f;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game

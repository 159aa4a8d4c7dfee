#pragma once
// Conditions: a branch. Execute checks the clauses in order and runs the actions of the first
// whose conditions all hold for the target; when none holds, the default actions. A check
// that fails is logged and nothing runs.

#include <vector>

#include "platform/engine/Object.h"
#include "platform/vscript/Actions.h"
#include "platform/vscript/Condition.h"

namespace breakroom::platform::vscript {

class Conditions : public Runnable {
public:
    struct Clause {
        ConditionList conditions;
        engine::Ref<Runnable> actions;
    };

    std::vector<Clause> clauses;
    engine::Ref<Runnable> defaultActions;

    void Execute(engine::SceneObject* target) override;
};

}  // namespace breakroom::platform::vscript

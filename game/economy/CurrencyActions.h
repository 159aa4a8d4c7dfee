#pragma once
// The scripting actions content pays and shows cash with. Each goes on at once.

#include <cstdint>

#include "platform/ui/TextGraphic.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/KindRegistry.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

// Adds `amount` to the balance.
class ActionAddCurrency : public platform::vscript::Action {
public:
    std::int32_t amount = 0;
    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

// Shows the balance as a plain decimal integer on a label.
class ActionGetCurrency : public platform::vscript::Action {
public:
    platform::engine::Ref<platform::ui::TextGraphic> _targetLabel;
    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

enum class Operand { Add = 0, Substract = 1 };

// Moves cash by a variable's value: Add pays floor(value) scaled by `multiplier`; Substract
// takes the same scaled amount when the balance covers it. A value that is not a finite number
// moves nothing and is logged.
class ActionDisplaceCurrency : public platform::vscript::Action {
public:
    platform::vscript::VariableReference variable;
    float multiplier = 1;
    Operand operand = Operand::Add;
    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

void RegisterEconomyKinds(platform::vscript::KindRegistry& registry);

}  // namespace breakroom::game

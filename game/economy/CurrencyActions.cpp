/*
 * Lets scripts pay, show and take cash. Each InstantExecute fetches the scene's CurrencyController
 * through Controller, works on it and returns true, even when the controller refused the change.
 * Storing and announcing the balance stay in CurrencyController; the work here is mostly turning a
 * script variable into a whole amount that fits 32 bits.
 */
#include "game/economy/CurrencyActions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/economy/CurrencyController.h"
#include "platform/vscript/ActionList.h"
#include "platform/vscript/ScriptError.h"

namespace breakroom::game {

namespace {
// Logs and then throws when the scene has no controller, so callers can use the reference without
// a check. `kind` names the action in both messages.
CurrencyController& Controller(platform::vscript::ActionList& actions, const char* kind) {
    CurrencyController* c = CurrencyController::Instance();
    if (!c) {
        actions.world().log.Error("{}: there is no CurrencyController in the scene", kind);
        throw platform::vscript::ScriptError::MissingReference(std::string(kind) +
                                                               ": no CurrencyController");
    }
    return *c;
}
}  // namespace

bool ActionAddCurrency::InstantExecute(platform::engine::SceneObject*,
                                       platform::vscript::ActionList& actions, int) {
    Controller(actions, "ActionAddCurrency").Add(amount, false);
    return true;
}

bool ActionGetCurrency::InstantExecute(platform::engine::SceneObject*,
                                       platform::vscript::ActionList& actions, int) {
    std::int32_t money = Controller(actions, "ActionGetCurrency").CurrentMoney();
    if (auto* label = _targetLabel.Get())
        label->text = std::to_string(money);
    return true;
}

bool ActionDisplaceCurrency::InstantExecute(platform::engine::SceneObject* target,
                                            platform::vscript::ActionList& actions, int) {
    CurrencyController& cash = Controller(actions, "ActionDisplaceCurrency");
    // An absent variable counts as 0; another type is the reference's invalid-cast error.
    const float read = variable.GetNumber(target);
    if (!std::isfinite(read)) {
        // Scripted arithmetic can leave NaN or an infinity in the variable: no payout, and the
        // balance stays as it was.
        actions.world().log.Error("ActionDisplaceCurrency: refused the amount {} of {}", read,
                                  variable.Describe(target));
        return true;
    }
    // Clamped before the cast, since converting an out-of-range double to an integer is undefined.
    // Floor goes down, not toward zero: 7.9 gives 7 and -2.5 gives -3.
    double value = std::floor(static_cast<double>(read));
    auto floored = static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
    if (operand == Operand::Add) {
        cash.Add(floored, multiplier);
    } else {
        // The same amount the Add operand would pay, scaled and rounded up, is taken away.
        float scaled = std::ceil(std::max(1.0f, multiplier) * static_cast<float>(floored));
        // With 5 and a multiplier of 1.5, 7.5 rounds up to 8. A negative amount is refused by
        // Substract and logged.
        cash.Substract(
            static_cast<std::int32_t>(std::clamp<double>(scaled, -2147483648.0, 2147483647.0)));
    }
    return true;
}

void RegisterEconomyKinds(platform::vscript::KindRegistry& registry) {
    registry.Register<ActionAddCurrency>("ActionAddCurrency");
    registry.Register<ActionGetCurrency>("ActionGetCurrency");
    registry.Register<ActionDisplaceCurrency>("ActionDisplaceCurrency");
}

}  // namespace breakroom::game

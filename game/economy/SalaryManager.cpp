/*
 * Adds up the week's pay from sources found by name and hands it to scripts through a variable.
 * ActionPopulateSalary calls PopulateMonetaryReward, which checks the variable before it works out
 * CurrentSalary; nothing is paid into the balance here.
 */
#include "game/economy/SalaryManager.h"

#include <algorithm>
#include <limits>

#include "game/foundation/Utility.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {

std::int32_t SalaryManager::CurrentSalary() const {
    std::int64_t sum = 0;
    for (const std::string& name : unlockableDataNames)
        sum += ValueToInt(Utility::GetSingletonPropertyResult(name, "WeekSalary", "Instance"));
    // Summed in 64 bits, so several large salaries reach this clamp without wrapping first.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

void SalaryManager::PopulateMonetaryReward() {
    if (!SalaryVariable.IsSet()) {
        world().log.Error(
            "SalaryManager on '{}': SalaryVariable names no variable, the salary "
            "is not published",
            gameObject().Path());
        return;
    }
    SalaryVariable.Set(&gameObject(), platform::vscript::Value(CurrentSalary()));
}

bool ActionPopulateSalary::InstantExecute(platform::engine::SceneObject*,
                                          platform::vscript::ActionList&, int) {
    // Without a manager nothing is published and the variable keeps its former value.
    if (SalaryManager* salary = SalaryManager::Instance())
        salary->PopulateMonetaryReward();
    return true;
}

}  // namespace breakroom::game

#pragma once
// The weekly salary: the sum of the weekly salaries of the salary sources named in
// `unlockableDataNames`, published to a number variable for the salary screen. A source is a
// type registered by name with game/foundation's Utility: it offers a static "Instance" and,
// on it, the integer property "WeekSalary". A name that resolves to no type, no instance or
// no such property adds 0. The three sources of the game are in SalarySources.h.

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class SalaryManager : public LazySingleton<SalaryManager> {
public:
    // The global variable the salary screen reads unless content names another.
    static constexpr const char* kSalaryVariable = "WeeklySalary";

    std::vector<std::string> unlockableDataNames{"RankingData", "DispatchData", "OfficeIdleData"};
    platform::vscript::VariableReference SalaryVariable =
        platform::vscript::VariableReference::Global(kSalaryVariable);

    // The sum over the sources, in order, worked out on every read. The sum is kept within
    // 0 and the largest 32-bit amount: a source cannot make the salary take cash away.
    std::int32_t CurrentSalary() const;
    // Writes CurrentSalary() to SalaryVariable (logged when it names no variable).
    void PopulateMonetaryReward();
};

// Publishes the salary when a SalaryManager exists; goes on at once.
class ActionPopulateSalary : public platform::vscript::Action {
public:
    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game

/*
 * Gives content names for the economy's types and for the members it may set or call. The Describe
 * overloads hold those names, one overload per type, and RegisterEconomyContentKinds ties the
 * described components and actions to kind names in the world it is given. Components go straight
 * to the world's TypeRegistry, while script actions go through RegisterScriptKind. The salary
 * sources are also registered by name for Utility's lookup, which is how SalaryManager reaches
 * them.
 */
#include "game/economy/ContentKinds.h"

#include "game/economy/CurrencyActions.h"
#include "game/economy/CurrencyChangeController.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/SalaryManager.h"
#include "game/economy/SalarySources.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::EnumBuilder;
using platform::content::TypeBuilder;

// Declared in the namespace of the described types, so argument-dependent lookup on TypeBuilder<T>
// or EnumBuilder<T> can find the overload from inside a template in another namespace.
void Describe(EnumBuilder<Operand>& b);
void Describe(TypeBuilder<CurrencyController>& b);
void Describe(TypeBuilder<CurrencyChangeController>& b);
void Describe(TypeBuilder<ActionAddCurrency>& b);
void Describe(TypeBuilder<ActionGetCurrency>& b);
void Describe(TypeBuilder<ActionDisplaceCurrency>& b);
void Describe(TypeBuilder<SalaryManager>& b);
void Describe(TypeBuilder<DispatchData>& b);
void Describe(TypeBuilder<OfficeIdleData>& b);
void Describe(TypeBuilder<RankingData>& b);
void Describe(TypeBuilder<ActionPopulateSalary>& b);

// The strings are the names content uses, so changing a spelling here cuts off content written
// with the old one.
void Describe(EnumBuilder<Operand>& b) {
    b.Value("Add", Operand::Add).Value("Substract", Operand::Substract);
}

// The lambdas drop the bool results, so a Substract the balance cannot cover takes nothing and
// content is not told. Add needs a lambda also because it is overloaded; `false` picks the
// overload that adds whole units exactly.
void Describe(TypeBuilder<CurrencyController>& b) {
    b.Field("visualCoinValue", &CurrencyController::visualCoinValue)
        .Field("maxVisualCoinsQty", &CurrencyController::maxVisualCoinsQty)
        .Field("defaultCoins", &CurrencyController::defaultCoins)
        .Operation<std::int32_t>(
            "Add", [](CurrencyController& c, const std::int32_t& cash) { c.Add(cash, false); })
        .Operation<std::int32_t>(
            "Substract", [](CurrencyController& c, const std::int32_t& cash) { c.Substract(cash); })
        .Operation("OnGameStarted", &CurrencyController::OnGameStarted)
        .Operation("TriggerCurrencyChangedEvent", &CurrencyController::TriggerCurrencyChangedEvent);
}

// Content may call AddListener again: while the counter is already subscribed to the current
// controller, the call just refreshes the label.
void Describe(TypeBuilder<CurrencyChangeController>& b) {
    b.Field("_counterLabel", &CurrencyChangeController::_counterLabel)
        .Field("shouldListenerRetryAddingLater",
               &CurrencyChangeController::shouldListenerRetryAddingLater)
        .Field("maxTryCount", &CurrencyChangeController::maxTryCount)
        .Field("onCurrencyDelta", &CurrencyChangeController::onCurrencyDelta)
        .Operation("AddListener", &CurrencyChangeController::AddListener)
        .Operation("SetMoneyString", &CurrencyChangeController::SetMoneyString);
}

void Describe(TypeBuilder<ActionAddCurrency>& b) {
    b.Field("amount", &ActionAddCurrency::amount);
}

void Describe(TypeBuilder<ActionGetCurrency>& b) {
    b.Field("_targetLabel", &ActionGetCurrency::_targetLabel);
}

void Describe(TypeBuilder<ActionDisplaceCurrency>& b) {
    b.Field("variable", &ActionDisplaceCurrency::variable)
        .Field("multiplier", &ActionDisplaceCurrency::multiplier)
        .Field("operand", &ActionDisplaceCurrency::operand);
}

void Describe(TypeBuilder<SalaryManager>& b) {
    b.Field("unlockableDataNames", &SalaryManager::unlockableDataNames)
        .Field("SalaryVariable", &SalaryManager::SalaryVariable)
        .Operation("PopulateMonetaryReward", &SalaryManager::PopulateMonetaryReward);
}

void Describe(TypeBuilder<DispatchData>& b) {
    b.Field("basePay", &DispatchData::basePay).Field("payPerLevel", &DispatchData::payPerLevel);
}

void Describe(TypeBuilder<OfficeIdleData>& b) {
    b.Field("basePay", &OfficeIdleData::basePay)
        .Field("payPerWeek", &OfficeIdleData::payPerWeek)
        .Field("levelsPerWeek", &OfficeIdleData::levelsPerWeek);
}

void Describe(TypeBuilder<RankingData>& b) {
    b.Field("topRankBonus", &RankingData::topRankBonus)
        .Field("lowestPaidRank", &RankingData::lowestPaidRank);
}

// Empty because the action has no settings: it finds its SalaryManager through Instance().
void Describe(TypeBuilder<ActionPopulateSalary>&) {}

void RegisterEconomyContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<CurrencyController>("CurrencyController");
    kinds.RegisterComponent<CurrencyChangeController>("CurrencyChangeController");
    platform::vscript::RegisterScriptKind<ActionAddCurrency>(world, "ActionAddCurrency");
    platform::vscript::RegisterScriptKind<ActionGetCurrency>(world, "ActionGetCurrency");
    platform::vscript::RegisterScriptKind<ActionDisplaceCurrency>(world, "ActionDisplaceCurrency");
    kinds.RegisterComponent<SalaryManager>("SalaryManager");
    kinds.RegisterComponent<DispatchData>("DispatchData");
    kinds.RegisterComponent<OfficeIdleData>("OfficeIdleData");
    kinds.RegisterComponent<RankingData>("RankingData");
    platform::vscript::RegisterScriptKind<ActionPopulateSalary>(world, "ActionPopulateSalary");
    // Takes no world, unlike the registrations above. It makes the default names in
    // SalaryManager's unlockableDataNames resolve; without it those sources would add 0 to the
    // salary.
    RegisterSalarySources();
}

}  // namespace breakroom::game

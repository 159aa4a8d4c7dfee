/*
 * Describes the salary screen's components, its window and its two scripting actions to the
 * content system, then registers them under the names content uses. Each Describe overload ties
 * strings to members: fields that content may set and operations that it may call.
 * RegisterSalaryContentKinds sends components to the world's TypeRegistry and actions to the
 * scripting registration. The strings are the contract with content, so a C++ member can be
 * renamed freely while its string has to stay.
 */
#include "game/economy/salary/ContentKinds.h"

#include "game/economy/salary/SalaryPayday.h"
#include "game/economy/salary/WeeklySalaryCashUIController.h"
#include "game/economy/salary/WindowMonetaryReward.h"
#include "game/ui/ContentKinds.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

// Described where the localization registers its kinds.
void Describe(TypeBuilder<LocalizationTagId>& b);

void Describe(TypeBuilder<WeeklySalaryCashUIController>& b);
void Describe(TypeBuilder<ActionSetWeeklySalaryMultiplier>& b);
void Describe(TypeBuilder<WindowMonetaryReward>& b);
void Describe(TypeBuilder<ActionWindowMonetaryRewardSetRVPlacement>& b);
void Describe(TypeBuilder<SalaryPayday>& b);

// _Prototype is left out because InitializeRewardValues derives it from _targetKey, so a value set
// by content would be overwritten. HandleMoneyDispatch is left out too: content starts a claim
// through MoneyTweenText, which reaches it after the count.
void Describe(TypeBuilder<WeeklySalaryCashUIController>& b) {
    using C = WeeklySalaryCashUIController;
    b.Field("_cashIconList", &C::_cashIconList)
        .Field("_targetTransform", &C::_targetTransform)
        .Field("_amountLabel", &C::_amountLabel)
        .Field("closeDelay", &C::closeDelay)
        .Field("_salaryVariable", &C::_salaryVariable)
        .Field("_targetKey", &C::_targetKey)
        .Field("shouldSkip", &C::shouldSkip)
        .Field("onMoneyDispatchLvlSkip", &C::onMoneyDispatchLvlSkip)
        .Field("onMoneyDispatchLvlComplete", &C::onMoneyDispatchLvlComplete)
        .Operation("InitializeMonetaryTextPopulation", &C::InitializeMonetaryTextPopulation)
        .Operation("InitializeRewardValues", &C::InitializeRewardValues)
        .Operation<bool>("SetSkippableState",
                         [](C& c, const bool& state) { c.SetSkippableState(state); })
        .Operation<std::int32_t>("MoneyTweenText", [](C& c, const std::int32_t& multiplier) {
            // Takes a whole multiplier; fractions are handled by ActionSetWeeklySalaryMultiplier,
            // which floors its float before the same call.
            c.MoneyTweenText(multiplier);
        });
}

void Describe(TypeBuilder<ActionSetWeeklySalaryMultiplier>& b) {
    b.Field("weeklySalaryCashUIController",
            &ActionSetWeeklySalaryMultiplier::weeklySalaryCashUIController)
        .Field("multiplier", &ActionSetWeeklySalaryMultiplier::multiplier);
}

// The base description comes in through Base, so just the window's own fields are listed. _open
// and _rewardedVideo are run-time state and stay out of content.
void Describe(TypeBuilder<WindowMonetaryReward>& b) {
    b.Base<WindowBase>()
        .Field("uIController", &WindowMonetaryReward::uIController)
        .Field("onWindowClosed", &WindowMonetaryReward::onWindowClosed)
        .Field("windowOpenActions", &WindowMonetaryReward::windowOpenActions)
        .Field("showInterstitial", &WindowMonetaryReward::showInterstitial);
}

void Describe(TypeBuilder<ActionWindowMonetaryRewardSetRVPlacement>& b) {
    b.Field("rewardedVideoPlacementName",
            &ActionWindowMonetaryRewardSetRVPlacement::rewardedVideoPlacementName);
}

// OpenIfDue returns a bool, which the lambda drops to give a plain operation; MarkPaid returns
// nothing and is bound directly. Calling MarkPaid from content stores the current level even when
// no reward screen was opened.
void Describe(TypeBuilder<SalaryPayday>& b) {
    b.Field("levelsPerWeek", &SalaryPayday::levelsPerWeek)
        .Field("rewardClosedEventName", &SalaryPayday::rewardClosedEventName)
        .Field("weekProgressVariable", &SalaryPayday::weekProgressVariable)
        .Operation("MarkPaid", &SalaryPayday::MarkPaid)
        .Operation("OpenIfDue", [](SalaryPayday& p) { p.OpenIfDue(); });
}

// The two actions need RegisterScriptKind, which takes the world itself, while the components go
// through the registry fetched from it.
void RegisterSalaryContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<WeeklySalaryCashUIController>("WeeklySalaryCashUIController");
    kinds.RegisterComponent<WindowMonetaryReward>("WindowMonetaryReward");
    kinds.RegisterComponent<SalaryPayday>("SalaryPayday");
    platform::vscript::RegisterScriptKind<ActionSetWeeklySalaryMultiplier>(
        world, "ActionSetWeeklySalaryMultiplier");
    platform::vscript::RegisterScriptKind<ActionWindowMonetaryRewardSetRVPlacement>(
        world, "ActionWindowMonetaryRewardSetRVPlacement");
}

}  // namespace breakroom::game

#pragma once
// The salary screen's payout. Opening the screen publishes the salary and shows it in the
// localized format of `_targetKey` (one placeholder for the amount). A claim with a
// multiplier (ActionSetWeeklySalaryMultiplier) counts the amount up to salary x multiplier
// over a second, then spreads icons-count / multiplier banknotes over the screen and flies
// them into the cash counter (`_targetTransform`); each note pays salary x multiplier /
// notes into the balance as it arrives, and the remainder of that division is not paid (255
// in 10 notes pays 250). `closeDelay` seconds of unscaled time after the last note,
// onMoneyDispatchLvlSkip (with shouldSkip) or onMoneyDispatchLvlComplete tells the scene the
// payout is over.
//
// A claim that can send no note (a multiplier of 0 or less, or above the number of icons)
// pays nothing and still raises the end event after `closeDelay`, so the screen can close.
// The salary variable is read as a float; an amount that is not a finite number reads as 0
// and amounts beyond the 32-bit range as its end.

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/CompositeFormat.h"
#include "game/localization/LocalizationRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextGraphic.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class WeeklySalaryCashUIController : public platform::engine::Component {
public:
    // The banknote icons (interface objects), hidden until a claim sends them.
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> _cashIconList;
    // Where the notes fly to: the cash counter.
    platform::engine::Ref<platform::engine::SceneObject> _targetTransform;
    platform::engine::Ref<platform::ui::TextGraphic> _amountLabel;
    float closeDelay = 1;
    platform::vscript::VariableReference _salaryVariable =
        platform::vscript::VariableReference::Global("WeeklySalary");
    // The tag of the amount's format; without a tag, or a text for it, the amount is shown alone.
    LocalizationTagId _targetKey;
    bool shouldSkip = false;
    // The localized format in use.
    std::string _Prototype;
    platform::engine::WiredEvent<> onMoneyDispatchLvlSkip;
    platform::engine::WiredEvent<> onMoneyDispatchLvlComplete;

    // Publishes the salary (when a SalaryManager exists), then InitializeRewardValues.
    void InitializeMonetaryTextPopulation();
    // Takes the format of `_targetKey` and shows the salary in it.
    void InitializeRewardValues();
    void SetSkippableState(bool state) { shouldSkip = state; }
    // The claim: the count, then HandleMoneyDispatch.
    void MoneyTweenText(std::int32_t multiplier);
    void HandleMoneyDispatch(std::int32_t multiplier);
    // Sends `targetNumCount` notes of `moneySplit` each from points spread over `rt`. A count
    // above the number of icons sends one note per icon; an icon that is missing pays its
    // share at once.
    void DollarBillTween(platform::engine::SceneObject& rt, std::int32_t moneySplit,
                         std::int32_t targetNumCount);
    // Where an object laid out like `to` (same parent, same anchors) sits over `from`.
    static platform::engine::Vec2 SwitchToRectTransform(const platform::engine::SceneObject& from,
                                                        const platform::engine::SceneObject& to);

    // The salary variable's value (a float; 0 when it is not a finite number).
    float SalaryValue();

protected:
    void OnEnable() override;

private:
    // The label shows _Prototype filled with the amount.
    void Show(const FormatArgument& amount);
    void Arrive(platform::engine::SceneObject* icon, std::int32_t moneySplit, bool last);
    void ScheduleEnd();
};

// Claims the salary on its controller: MoneyTweenText(floor(multiplier)). Goes on at once; no
// controller is logged. A multiplier that is not a finite number claims with 0 (nothing paid,
// the screen still ends).
class ActionSetWeeklySalaryMultiplier : public platform::vscript::Action {
public:
    platform::engine::Ref<WeeklySalaryCashUIController> weeklySalaryCashUIController;
    float multiplier = 1;
    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game

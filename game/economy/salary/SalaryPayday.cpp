/*
 * Opens the reward screen once the level counter enters a week later than the one last paid, and
 * stores the payment when that screen closes. Awake publishes the week's progress and subscribes
 * to the closed event before Start tries to open the screen. The _opened flag links the two ends:
 * a closed event counts as payment only after this component opened the window.
 */
#include "game/economy/salary/SalaryPayday.h"

#include <algorithm>

#include "game/economy/salary/WindowMonetaryReward.h"
#include "game/flow/GameManager.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/store/Settings.h"
#include "platform/vscript/EventBus.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {

using platform::vscript::EventBus;
using Subscriber = EventBus::Subscriber;

// Clamping both operands rules out a division by zero and negative weeks. With 7 levels a week,
// level 13 gives week 1 and level 14 gives week 2.
std::int64_t SalaryPayday::Week(std::int64_t level) const {
    return std::max<std::int64_t>(0, level) / std::max<std::int64_t>(1, levelsPerWeek);
}

// With nothing stored the paid level reads as 0, so level 6 is not due and level 7 is. Several
// weeks passed at once make one payday: paid at 7 and now at 21, week 3 > 1 opens once and
// MarkPaid then stores 21.
bool SalaryPayday::IsDue() const {
    const std::int32_t paid = platform::store::Settings::Of(world()).GetInt(kPaidLevelKey, 0);
    return Week(LevelsManager::CurrentLevel()) > Week(paid);
}

void SalaryPayday::MarkPaid() {
    const std::int32_t level = LevelsManager::CurrentLevel();
    // When storing fails the old paid level stays in force, so the same payday is due again at the
    // next check.
    if (!platform::store::Settings::Of(world()).SetInt(kPaidLevelKey, level))
        world().log.Error("SalaryPayday: the payday of level {} could not be stored", level);
}

bool SalaryPayday::OpenIfDue() {
    if (!IsDue())
        return false;
    WindowMonetaryReward* window = WindowManager::Open<WindowMonetaryReward>();
    if (!window)
        return false;
    _opened = true;
    return true;
}

void SalaryPayday::Awake() {
    if (!weekProgressVariable.empty()) {
        const std::int64_t week = std::max<std::int64_t>(1, levelsPerWeek);
        // At level 9 with 7 levels a week this gives 2, published as 2 / 7, about 0.286.
        const std::int64_t into = std::max<std::int64_t>(0, LevelsManager::CurrentLevel()) % week;
        platform::vscript::GlobalVariables::Of(world()).Set(
            weekProgressVariable,
            platform::vscript::Value(static_cast<float>(into) / static_cast<float>(week)));
    }
    EventBus::Of(world()).Subscribe(rewardClosedEventName,
                                    Subscriber::Bind<&SalaryPayday::RewardClosed>(*this));
}

void SalaryPayday::Start() {
    OpenIfDue();
}

// The name has to be the one Awake subscribed with, so rewardClosedEventName must not change in
// between.
void SalaryPayday::OnDestroy() {
    EventBus& bus = EventBus::Of(world());
    if (!bus.IsShuttingDown())
        bus.Unsubscribe(rewardClosedEventName,
                        Subscriber::Bind<&SalaryPayday::RewardClosed>(*this));
}

void SalaryPayday::RewardClosed(platform::engine::SceneObject*) {
    if (!_opened)
        return;
    // Cleared before storing, so a further closed event without a new opening stores nothing.
    _opened = false;
    MarkPaid();
}

}  // namespace breakroom::game

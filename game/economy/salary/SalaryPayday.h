#pragma once
// Payday on the menu: a week of play is `levelsPerWeek` levels of the level counter, so a
// payday falls at levels 7, 14, 21... by default. When the menu starts and the counter has
// reached a week that has not been paid yet, the reward screen (WindowMonetaryReward) opens;
// when it dispatches its closed event (`rewardClosedEventName`) after this payday opened it,
// the level is stored ("SalaryPaidLevel" in the stored settings) and the next payday is a
// week further on. A player who leaves before claiming gets the screen again next time.
// When it wakes it publishes how far the counter is into its week, from 0 (a payday level) to
// (levelsPerWeek - 1) / levelsPerWeek, in the global number variable `weekProgressVariable`
// (none when empty), for the menu's payday bar.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class SalaryPayday : public platform::engine::Component {
public:
    static constexpr const char* kPaidLevelKey = "SalaryPaidLevel";

    // Levels in a week of play; below 1 counts as 1.
    std::int32_t levelsPerWeek = 7;
    // The reward screen's onWindowClosed.
    std::string rewardClosedEventName = "Reward Closed";
    std::string weekProgressVariable = "WeekProgress";

    // The week (level / levelsPerWeek) of the counter is past the week last paid.
    bool IsDue() const;
    // Stores the current level as paid.
    void MarkPaid();
    // Opens the reward screen when a payday is due; true when it opened.
    bool OpenIfDue();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RewardClosed(platform::engine::SceneObject* invoker);
    std::int64_t Week(std::int64_t level) const;

    bool _opened = false;
};

}  // namespace breakroom::game

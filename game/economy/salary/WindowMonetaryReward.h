#pragma once
// The reward screen: a window that shows the weekly salary (its WeeklySalaryCashUIController)
// and names the rewarded-video placement its boosted claim uses. Opening it runs
// `windowOpenActions` first (content publishes the salary there, with ActionPopulateSalary,
// and readies the claim buttons), then fills the salary text. When it has closed after being
// open, it dispatches `onWindowClosed` on the named-event bus with its object as the invoker;
// a Close of a window that was not open (the window manager hides every window at
// registration, CloseAllWindows) dispatches nothing.

#include <string>

#include "game/economy/salary/WeeklySalaryCashUIController.h"
#include "game/ui/windows/WindowBase.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/ActionList.h"
#include "platform/vscript/Actions.h"

namespace breakroom::game {

class WindowMonetaryReward : public WindowBase {
public:
    platform::engine::Ref<WeeklySalaryCashUIController> uIController;
    // The boosted claim's action list: the ActionShowInterstitial steps in it show the
    // rewarded video whose placement SetIntersitialEventName names.
    platform::engine::Ref<platform::vscript::Actions> showInterstitial;
    // The named event dispatched once per close of the open window; empty dispatches none.
    std::string onWindowClosed;
    platform::vscript::ActionList windowOpenActions;

    void Open() override;
    void CloseImmediate() override;
    void Closed() override;

    // The rewarded-video placement of the boosted claim, by its name ("End_level_Winnings");
    // a name that is no placement is kept as the name, logged, and leaves the claim's
    // actions as they were.
    void SetIntersitialEventName(std::string name);
    const std::string& rewardedVideo() const { return _rewardedVideo; }

private:
    std::string _rewardedVideo;
    bool _open = false;
};

// Names the reward screen's rewarded-video placement. Goes on at once; without a registered
// reward screen it is logged and nothing is set.
class ActionWindowMonetaryRewardSetRVPlacement : public platform::vscript::Action {
public:
    std::string rewardedVideoPlacementName;
    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game

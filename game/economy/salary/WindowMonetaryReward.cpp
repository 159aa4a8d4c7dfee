/*
 * Runs the reward window's opening steps, reports its close once on the event bus and passes the
 * rewarded-video placement to the boosted claim's actions. The _open flag, set by Open and cleared
 * by either way of closing, decides whether Closed dispatches. SalaryPayday takes that event as
 * payment, so onWindowClosed has to match its rewardClosedEventName.
 */
#include "game/economy/salary/WindowMonetaryReward.h"

#include <optional>

#include "game/services/ads/ActionShowInterstitial.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/vscript/EventBus.h"

namespace breakroom::game {

void WindowMonetaryReward::Open() {
    WindowBase::Open();
    _open = true;
    // Run before the controller reads the salary, so a value published by these actions is the one
    // shown.
    if (!windowOpenActions.actions.empty())
        windowOpenActions.Run(*this, &gameObject());
    if (WeeklySalaryCashUIController* controller = uIController.Get()) {
        controller->InitializeRewardValues();
    } else {
        world().log.Error(
            "WindowMonetaryReward on '{}': uIController is not set; the salary "
            "is not shown",
            gameObject().Path());
    }
}

void WindowMonetaryReward::CloseImmediate() {
    // Cleared before the base call, so a Closed that follows finds the window not open and
    // dispatches nothing.
    _open = false;
    WindowBase::CloseImmediate();
}

void WindowMonetaryReward::Closed() {
    if (!_open)
        return;
    // Cleared before the dispatch, so a subscriber that closes the window again does not cause a
    // second event.
    _open = false;
    if (!onWindowClosed.empty())
        platform::vscript::EventBus::Of(world()).Dispatch(onWindowClosed, &gameObject());
}

void WindowMonetaryReward::SetIntersitialEventName(std::string name) {
    // Parsed before the next line moves the name away.
    const std::optional<RewardedVideoName> placement = ParseRewardedVideoName(name);
    _rewardedVideo = std::move(name);
    if (!placement) {
        world().log.Error(
            "WindowMonetaryReward on '{}': '{}' is no rewarded-video placement; the boosted "
            "claim keeps its own",
            gameObject().Path(), _rewardedVideo);
        return;
    }
    if (platform::vscript::Actions* list = showInterstitial.Get()) {
        for (auto& action : list->actionsList.actions) {
            // Steps of other types give null here and keep their settings.
            if (auto* show = dynamic_cast<ActionShowInterstitial*>(action.get()))
                show->rewardedVideo = *placement;
        }
    }
}

bool ActionWindowMonetaryRewardSetRVPlacement::InstantExecute(
    platform::engine::SceneObject*, platform::vscript::ActionList& actions, int) {
    // Looks the window up without opening it, so the placement can be set beforehand.
    WindowMonetaryReward* window = WindowManager::GetWindow<WindowMonetaryReward>();
    if (!window) {
        actions.world().log.Error(
            "ActionWindowMonetaryRewardSetRVPlacement: there is no WindowMonetaryReward; the "
            "placement '{}' is not set",
            rewardedVideoPlacementName);
        return true;
    }
    window->SetIntersitialEventName(rewardedVideoPlacementName);
    return true;
}

}  // namespace breakroom::game

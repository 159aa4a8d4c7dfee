#pragma once
// ActionShowInterstitial: a step that shows an advert and waits for it.
//
// RewardedVideo: the game is paused (time scale 0) and muted (master volume 0) while the video
// shows; when the video ends, the time scale and volume this run saved come back, the named
// event `triggerEvent` is raised, and `rewardActions` (watched to the reward) or
// `rewardFailedActions` (skipped, failed, none loaded) run for the list's target.
// Banner: the banner is asked for; `rewardActions` run when it had already loaded.
// Interstitial: one is asked for unless ads are removed (the facade's gates decide).
// Each run raises `triggerEvent` as it ends (a rewarded video's run also once when the video
// ends); only a run that paused the game restores time scale and volume, so an interstitial
// never mutes a game it did not pause. An unknown `adType` ends the step at once (logged),
// as does a scene without an AdsManager. Stop() restores and ends the wait; an answer from the
// network after that, or a second one, is ignored.
//
// The run state lives on the action, so one action instance runs once at a time.

#include <memory>
#include <string>

#include "game/services/ads/AdTypes.h"
#include "platform/engine/Object.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/Runnable.h"

namespace breakroom::game {

class ActionShowInterstitial : public platform::vscript::Action {
public:
    using AdPlacement = game::AdPlacement;
    static constexpr const char* kDefaultTriggerEvent = "RestoreVolumeAndHaptic";

    AdType adType = AdType::Interstitial;
    AdPlacement placement = AdPlacement::Next_Level_Unlocked;
    RewardedVideoName rewardedVideo = RewardedVideoName::Skip_Level;
    platform::engine::Ref<platform::vscript::Runnable> rewardActions;
    platform::engine::Ref<platform::vscript::Runnable> rewardFailedActions;
    std::string triggerEvent = kDefaultTriggerEvent;

    // Run state.
    bool ended = false;
    float _currentVolume = 0;  // the master volume this run's pause saved

    bool InstantExecute(platform::engine::SceneObject*, platform::vscript::ActionList&,
                        int) override {
        return false;
    }
    platform::vscript::ActionStep Execute(platform::engine::SceneObject* target,
                                          platform::vscript::ActionList& actions,
                                          int index) override;
    void Stop() override;

private:
    void Pause(platform::engine::World& world);
    void Reset(platform::engine::World& world);
    void Answer(int run, bool rewarded, platform::engine::SceneObject* target);

    // Callbacks hold a weak copy: an action that is gone ignores them.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    platform::engine::World* _world = nullptr;
    int _run = 0;
    bool _paused = false;
    bool _restored = false;
    bool _answered = false;
    bool _stopped = false;
    float _savedTimeScale = 1;
};

}  // namespace breakroom::game

#pragma once
// The instant scripting kinds around the ads facade, and the banner area's component. Each
// works without an AdsManager in the scene: the no-ads state is the stored setting "NoAds"
// and the banner belongs to the world's network.
//
// ActionLoadInterstitial: asks the network to load an interstitial.
// ActionHideBannerAd: takes the banner off the screen.
// ActionRemoveAds: stores "NoAds" = 1 (a purchase of no ads) and takes the banner away for
// good; a failed store is logged.
// ActionDisableSceneObjectIfAdsRemoved: `_sceneObject` is active exactly when ads are not
// removed; with no facade in the scene it does nothing.
// ConditionRewardVideoAvailability: with `compareTo` true, holds exactly when a rewarded video
// is available; with false, only when no video is available and the internet is not
// reachable (no video while online does not hold).
// RectAdBannerStateHandler: its object (the banner's area) is active exactly when ads are not
// removed; checked when it is enabled and whenever HandleAdsState is called (the shop does).

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/Condition.h"
#include "platform/vscript/Property.h"

namespace breakroom::game {

class ActionLoadInterstitial : public platform::vscript::Action {
public:
    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

class ActionHideBannerAd : public platform::vscript::Action {
public:
    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

class ActionRemoveAds : public platform::vscript::Action {
public:
    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

class ActionDisableSceneObjectIfAdsRemoved : public platform::vscript::Action {
public:
    platform::engine::Ref<platform::engine::SceneObject> _sceneObject;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

class ConditionRewardVideoAvailability : public platform::vscript::Condition {
public:
    platform::vscript::BoolProperty compareTo{false};

    bool Check(platform::engine::SceneObject* target) override;
};

class RectAdBannerStateHandler : public platform::engine::Component {
public:
    void HandleAdsState();

protected:
    void OnEnable() override { HandleAdsState(); }
};

}  // namespace breakroom::game

#pragma once
// AdsManager: the one place the game asks for adverts (interstitials, called display ads in
// the operation names, rewarded videos and the banner), and the owner of the player's no-ads
// state, the stored setting "NoAds" (1: ads removed; any other value or none: not removed).
// It keeps the rules in front of the network (a veto per kind, the gap after a rewarded video,
// the no-ads flag) and hands what passes to the world's network (platform/ads).
//
// A found manager (LazySingleton): a scene that shows ads holds one (the template "Ads").
// The static operations work without one, on the current world.
//
// Every callback runs on the main thread. A rewarded video always ends in exactly one of its
// two callbacks, on a later frame, also with no network, no fill or no internet.

#include <functional>
#include <string>
#include <string_view>

#include "game/foundation/LazySingleton.h"
#include "game/services/ads/AdTypes.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Event.h"
#include "platform/vscript/Runnable.h"

namespace breakroom::platform::ads {
class IAdNetwork;
}

namespace breakroom::game {

class AdsManager : public LazySingleton<AdsManager> {
public:
    static constexpr std::string_view kNoAdsKey = "NoAds";
    // The global variables set for adWatchedActions.
    static constexpr std::string_view kWatchedTypeVariable = "AdWatchedType";
    static constexpr std::string_view kWatchedPlacementVariable = "AdWatchedPlacement";
    static constexpr std::string_view kWatchedRewardedVariable = "AdWatchedRewarded";

    // Raised when an ad that was on screen has closed, when the banner is hidden, and with the
    // rewarded video's new availability (on the main thread).
    static inline platform::engine::Event<> OnAnyAdClosed;
    static inline platform::engine::Event<> OnBannerHidden;
    static inline platform::engine::Event<bool> OnVideoAvailableStateChanged;

    // Editor-set.
    Ad displayAd;
    Ad bannerAd;
    Ad rewardedAd;
    // The network's settings, kept for a network that needs them.
    std::string gameId;
    std::string iosGameId;
    std::string AndroidGameId;
    bool testMode = true;
    bool autoInitialize = false;
    std::int32_t interstitialInitialDelay = 20;
    // Run (for this manager's object) each time an ad was on screen and has ended, after the
    // global variables "AdWatchedType" ("Interstitial" or "RewardedVideo"),
    // "AdWatchedPlacement" and "AdWatchedRewarded" are set: content raises "ad_watched" there.
    platform::engine::Ref<platform::vscript::Runnable> adWatchedActions;

    // Real seconds since start-up when the last rewarded video was shown; 0 before any.
    float lastVideoRewardShowTime = 0;

    // Every read goes to the stored settings.
    bool IsAdRemoved() const;
    // Stores 1 for true, 0 for false; false when the settings could not store it.
    bool SetIsAdRemoved(bool removed);
    static bool AdsRemoved(platform::engine::World& world);
    // Stores the no-ads state; removing ads also takes the banner off the screen.
    static bool StoreAdsRemoved(platform::engine::World& world, bool removed);

    // A rewarded video is loaded and the internet is reachable.
    static bool RewardedVideoAvailable();
    static bool IsShowingVideoAd();
    static void SetIsShowingVideoAd(bool showing) { _isShowingVideoAd = showing; }
    static constexpr float InterstitialShowDelayAfterVideoReward() { return 25; }
    // The later of lastVideoRewardShowTime and the network's own record.
    double LastVideoRewardShowTime() const;

    // An interstitial, when the gates pass, in this order: the veto (displayAd's
    // externalShowValidation) allows it, at least 25 s of real time have passed since the
    // last rewarded video (so also since start-up), and ads are not removed. OnClosed (when
    // given) is then called at once, whatever the gates gave. True when the ad was handed on.
    bool ShowDisplayAd(std::string_view placementID, const std::function<void()>& OnClosed);
    // The banner, unless the veto forbids it or ads are removed; `shown` is called at once
    // when the banner had already loaded (a banner still loading shows once it has).
    void ShowBannerAd(const std::function<void()>& shown);
    void HideBannerAd();
    static void HideBanner(platform::engine::World& world);
    // Exactly one of `success` (watched to the reward) and `closedAction` runs, on a later
    // frame; a second answer from the network is ignored.
    void ShowRewardedAd(std::function<void()> success, std::function<void()> closedAction,
                        std::string_view analyticPlacementID);
    void ShowRewardedAd(std::function<void()> success, std::function<void()> closedAction,
                        RewardedVideoName placement) {
        ShowRewardedAd(std::move(success), std::move(closedAction), ToString(placement));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Watched(AdType type, std::string_view placement, bool rewarded);
    static platform::ads::IAdNetwork* Network();

    platform::engine::ListenerToken _availabilityToken = 0;
    bool _listening = false;

    static inline bool _isShowingVideoAd = false;
    static inline platform::engine::ClassStateReset _classReset{[] {
        OnAnyAdClosed.RemoveAll();
        OnBannerHidden.RemoveAll();
        OnVideoAvailableStateChanged.RemoveAll();
        _isShowingVideoAd = false;
    }};
};

}  // namespace breakroom::game

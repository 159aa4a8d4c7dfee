/*
 * Stands between the game and the ad network. A request meets the game's own gates first, then
 * goes to the network of the manager's world, whose callbacks come back here to raise the static
 * events and run the scene's watched-ad actions. Those callbacks can come long after the request
 * returned, so they hold the manager through a Ref and the placement as their own copy. The no-ads
 * state is read from the settings at each check, so there is no cached copy to keep in step.
 */
#include "game/services/ads/AdsManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/ads/Ads.h"
#include "platform/store/Settings.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {

using platform::ads::AdFormat;
using platform::ads::Ads;
using platform::engine::World;

bool AdsManager::AdsRemoved(World& world) {
    return platform::store::Settings::Of(world).GetInt(kNoAdsKey, 0) == 1;
}

bool AdsManager::StoreAdsRemoved(World& world, bool removed) {
    const bool stored = platform::store::Settings::Of(world).SetInt(kNoAdsKey, removed ? 1 : 0);
    if (!stored) {
        world.log.Error("Ads: the no-ads state ({}) could not be stored under \"{}\"",
                        removed ? 1 : 0, kNoAdsKey);
    }
    // Not tied to the result of the store: the banner goes away even when the setting could not be
    // written.
    if (removed)
        HideBanner(world);
    return stored;
}

bool AdsManager::IsAdRemoved() const {
    return AdsRemoved(world());
}

bool AdsManager::SetIsAdRemoved(bool removed) {
    return StoreAdsRemoved(world(), removed);
}

platform::ads::IAdNetwork* AdsManager::Network() {
    World* world = World::Current();
    return world ? &Ads::Of(*world).network() : nullptr;
}

bool AdsManager::RewardedVideoAvailable() {
    World* world = World::Current();
    if (!world)
        return false;
    Ads& ads = Ads::Of(*world);
    return ads.network().IsAvailable(AdFormat::RewardedVideo) && ads.InternetReachable();
}

bool AdsManager::IsShowingVideoAd() {
    platform::ads::IAdNetwork* network = Network();
    return _isShowingVideoAd || (network && network->IsShowingVideoAd());
}

double AdsManager::LastVideoRewardShowTime() const {
    const double network = Ads::Of(world()).network().LastVideoRewardShowTime();
    // The later time wins, so the gap is measured from the most recent video whichever side
    // recorded it: 40 here and 65 from the network gives 65.
    return std::max(static_cast<double>(lastVideoRewardShowTime), network);
}

bool AdsManager::ShowDisplayAd(std::string_view placementID,
                               const std::function<void()>& OnClosed) {
    bool pass = true;
    if (displayAd.externalShowValidation && !displayAd.externalShowValidation()) {
        pass = false;
    } else if (world().time.realtimeSinceStartup() - LastVideoRewardShowTime() <
               InterstitialShowDelayAfterVideoReward()) {
        // With a last video at 100 s, a request at 110 s is refused (10 < 25) and one at 125 s
        // passes (25 < 25 is false).
        pass = false;
    } else if (IsAdRemoved()) {
        pass = false;
    }
    if (pass) {
        platform::ads::IAdNetwork& network = Ads::Of(world()).network();
        std::string placement(placementID);
        platform::engine::Ref<AdsManager> self(this);
        // Only an ad that was on screen counts as watched when it closes.
        auto shown = std::make_shared<bool>(false);
        network.ShowInterstitial(placement, [self, placement, shown] {
            // The flag is set only after ShowInterstitial has returned, so a callback made from
            // inside that call also ends here.
            if (!*shown)
                return;
            OnAnyAdClosed.Invoke();
            // The event above is static and is raised even if the manager has since been
            // destroyed; the watched actions belong to the manager and need it alive.
            if (AdsManager* m = self.Get())
                m->Watched(AdType::Interstitial, placement, false);
        });
        *shown = network.IsShowingAd();
        if (!*shown)
            pass = false;  // nothing was loaded: the network ends the request itself
    }
    // Runs before this call returns, not when the ad closes. Code that must wait for the closing
    // listens to OnAnyAdClosed.
    if (OnClosed)
        OnClosed();
    return pass;
}

void AdsManager::ShowBannerAd(const std::function<void()>& shown) {
    if (bannerAd.externalShowValidation && !bannerAd.externalShowValidation())
        return;
    platform::ads::IAdNetwork& network = Ads::Of(world()).network();
    // Read before ShowBanner, so it records what was loaded when the request came in.
    bannerAd.alreadyLoaded = network.IsAvailable(AdFormat::Banner);
    const bool removed = IsAdRemoved();
    if (!removed)
        network.ShowBanner();
    if (bannerAd.alreadyLoaded && shown)
        shown();
}

void AdsManager::HideBanner(World& world) {
    Ads::Of(world).network().HideBanner();
    OnBannerHidden.Invoke();
}

void AdsManager::HideBannerAd() {
    HideBanner(world());
}

void AdsManager::ShowRewardedAd(std::function<void()> success, std::function<void()> closedAction,
                                std::string_view analyticPlacementID) {
    platform::ads::IAdNetwork& network = Ads::Of(world()).network();
    // One answer per request, whatever the network sends back.
    auto answered = std::make_shared<bool>(false);
    std::string placement(analyticPlacementID);
    platform::engine::Ref<AdsManager> self(this);
    // Shared by both network callbacks. The order is fixed: the closing event, then the watched
    // actions, then the caller's own callback.
    auto answer = [answered, self, placement](bool rewarded, const std::function<void()>& call,
                                              bool wasShown) {
        // The flag is set before anything else is called, so a second answer arriving during those
        // calls is dropped too.
        if (*answered)
            return;
        *answered = true;
        // A request that never reached the screen still answers its caller, but raises no event
        // and leaves the watched variables as they were.
        if (wasShown) {
            OnAnyAdClosed.Invoke();
            if (AdsManager* m = self.Get())
                m->Watched(AdType::RewardedVideo, placement, rewarded);
        }
        if (call)
            call();
    };
    auto shown = std::make_shared<bool>(false);
    // Both callbacks capture the shared flag itself, not its value, because it is filled in only
    // after this call returns.
    network.ShowRewarded(
        placement, [answer, shown, success = std::move(success)] { answer(true, success, *shown); },
        [answer, shown, closedAction = std::move(closedAction)] {
            answer(false, closedAction, *shown);
        });
    *shown = network.IsShowingVideoAd();
}

// The three variables are written before the actions run, since the actions read them to learn
// which ad ended. They are written even when no actions are set.
void AdsManager::Watched(AdType type, std::string_view placement, bool rewarded) {
    auto& globals = platform::vscript::GlobalVariables::Of(world());
    globals.Set(kWatchedTypeVariable, platform::vscript::Value(ToString(type)));
    globals.Set(kWatchedPlacementVariable, platform::vscript::Value(std::string(placement)));
    globals.Set(kWatchedRewardedVariable, platform::vscript::Value(rewarded));
    if (platform::vscript::Runnable* actions = adWatchedActions.Get())
        actions->Execute(&gameObject());
}

void AdsManager::OnEnable() {
    // Keeps a repeated enable from adding a second listener, whose token would overwrite the first
    // and leave that one impossible to remove.
    if (_listening)
        return;
    _availabilityToken = Ads::Of(world()).rewardedAvailabilityChanged.Add(
        [](bool available) { OnVideoAvailableStateChanged.Invoke(available); });
    _listening = true;
}

void AdsManager::OnDisable() {
    if (!_listening)
        return;
    // The service is looked up and tested, so disabling still completes in a world that no longer
    // has one.
    if (auto* ads = world().FindService<Ads>())
        ads->rewardedAvailabilityChanged.Remove(_availabilityToken);
    _listening = false;
}

}  // namespace breakroom::game

/*
 * Makes the ads types known to the content system under fixed text names. The Describe overloads
 * tie names to enum values, fields and operations, and RegisterAdsContentKinds enters the
 * components and scripting kinds in a world's registry. The strings are what content refers to, so
 * a C++ member can be renamed freely while its string stays, but changing a string breaks the link
 * with content that uses it.
 */
#include "game/services/ads/ContentKinds.h"

#include "game/services/ads/ActionShowInterstitial.h"
#include "game/services/ads/AdBot.h"
#include "game/services/ads/AdsActions.h"
#include "game/services/ads/AdsManager.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::EnumBuilder;
using platform::content::TypeBuilder;

// The overloads sit in the namespace of the types they describe. Argument-dependent lookup on a
// builder of such a type searches that namespace, so an unqualified call from a template can find
// them; moved to another namespace they would be missed.
void Describe(EnumBuilder<AdType>& b);
void Describe(EnumBuilder<RewardedVideoName>& b);
void Describe(EnumBuilder<AdPlacement>& b);
void Describe(TypeBuilder<Ad>& b);
void Describe(TypeBuilder<AdsManager>& b);
void Describe(TypeBuilder<ActionShowInterstitial>& b);
void Describe(TypeBuilder<ActionDisableSceneObjectIfAdsRemoved>& b);
void Describe(TypeBuilder<ConditionRewardVideoAvailability>& b);
void Describe(TypeBuilder<RectAdBannerStateHandler>& b);
void Describe(TypeBuilder<AdBot>& b);

void Describe(EnumBuilder<AdType>& b) {
    // Written out value by value, so a new AdType has to be added to this list before content can
    // name it.
    for (auto t : {AdType::Undefined, AdType::Video, AdType::RewardedVideo, AdType::Playable,
                   AdType::Interstitial, AdType::OfferWall, AdType::Banner})
        b.Value(ToString(t), t);
}

void Describe(EnumBuilder<RewardedVideoName>& b) {
    // Walks the integers from 0 up to and including Outfit_Unlock. This relies on the enumerators
    // running without gaps and on Outfit_Unlock being the last: one added after it would get no
    // name here.
    for (int i = 0; i <= static_cast<int>(RewardedVideoName::Outfit_Unlock); ++i) {
        const auto n = static_cast<RewardedVideoName>(i);
        b.Value(ToString(n), n);
    }
}

void Describe(EnumBuilder<AdPlacement>& b) {
    // The same walk with Coins_Collected as its end. A placement added behind it needs this bound
    // moved, while one inserted before it is picked up without a change.
    for (int i = 0; i <= static_cast<int>(AdPlacement::Coins_Collected); ++i) {
        const auto p = static_cast<AdPlacement>(i);
        b.Value(ToString(p), p);
    }
}

// The veto externalShowValidation has no entry: it is a callable that game code sets, not a value
// content could hold.
void Describe(TypeBuilder<Ad>& b) {
    b.Name("Ad")
        .Field("placementID", &Ad::placementID)
        .Field("analyticPlacementID", &Ad::analyticPlacementID)
        .Field("useFrequency", &Ad::useFrequency)
        .Field("adFrequency", &Ad::adFrequency)
        .Field("delay", &Ad::delay)
        .Field("callCount", &Ad::callCount)
        .Field("shouldReward", &Ad::shouldReward)
        .Field("alreadyClosed", &Ad::alreadyClosed)
        .Field("alreadyLoaded", &Ad::alreadyLoaded);
}

// Only the editor-set members are listed. The time of the last rewarded video is run-time state
// and stays out, so content cannot shift the interstitial gap. HideBannerAd is the one operation
// content can call by name.
void Describe(TypeBuilder<AdsManager>& b) {
    b.Field("displayAd", &AdsManager::displayAd)
        .Field("bannerAd", &AdsManager::bannerAd)
        .Field("rewardedAd", &AdsManager::rewardedAd)
        .Field("gameId", &AdsManager::gameId)
        .Field("iosGameId", &AdsManager::iosGameId)
        .Field("AndroidGameId", &AdsManager::AndroidGameId)
        .Field("testMode", &AdsManager::testMode)
        .Field("autoInitialize", &AdsManager::autoInitialize)
        .Field("interstitialInitialDelay", &AdsManager::interstitialInitialDelay)
        .Field("adWatchedActions", &AdsManager::adWatchedActions)
        .Operation("HideBannerAd", &AdsManager::HideBannerAd);
}

void Describe(TypeBuilder<ActionShowInterstitial>& b) {
    b.Field("adType", &ActionShowInterstitial::adType)
        .Field("placement", &ActionShowInterstitial::placement)
        .Field("rewardedVideo", &ActionShowInterstitial::rewardedVideo)
        .Field("rewardActions", &ActionShowInterstitial::rewardActions)
        .Field("rewardFailedActions", &ActionShowInterstitial::rewardFailedActions)
        .Field("triggerEvent", &ActionShowInterstitial::triggerEvent);
}

void Describe(TypeBuilder<ActionDisableSceneObjectIfAdsRemoved>& b) {
    b.Field("_sceneObject", &ActionDisableSceneObjectIfAdsRemoved::_sceneObject);
}

void Describe(TypeBuilder<ConditionRewardVideoAvailability>& b) {
    b.Field("compareTo", &ConditionRewardVideoAvailability::compareTo);
}

// Exposes the refresh by name, so content can have the banner area checked again after the no-ads
// state changes, without disabling and enabling the object.
void Describe(TypeBuilder<RectAdBannerStateHandler>& b) {
    b.Operation("HandleAdsState", &RectAdBannerStateHandler::HandleAdsState);
}

void Describe(TypeBuilder<AdBot>& b) {
    b.Field("skipChance", &AdBot::skipChance).Field("reactionSeconds", &AdBot::reactionSeconds);
}

// Works on the registry of the given world, so it has to run for each world whose content names
// these kinds.
void RegisterAdsContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<AdsManager>("AdsManager");
    kinds.RegisterComponent<RectAdBannerStateHandler>("RectAdBannerStateHandler");
    kinds.RegisterComponent<AdBot>("AdBot");
    using platform::vscript::RegisterScriptKind;
    RegisterScriptKind<ActionShowInterstitial>(world, "ActionShowInterstitial");
    // This kind and the next two declare no fields of their own, which is why they have no
    // Describe overload above.
    RegisterScriptKind<ActionLoadInterstitial>(world, "ActionLoadInterstitial");
    RegisterScriptKind<ActionHideBannerAd>(world, "ActionHideBannerAd");
    RegisterScriptKind<ActionRemoveAds>(world, "ActionRemoveAds");
    RegisterScriptKind<ActionDisableSceneObjectIfAdsRemoved>(
        world, "ActionDisableSceneObjectIfAdsRemoved");
    RegisterScriptKind<ConditionRewardVideoAvailability>(world, "ConditionRewardVideoAvailability");
}

}  // namespace breakroom::game

/*
 * Gives scripted content its way to the ads code. Each action does its work inside the one call
 * and returns true whether or not it found something to act on, while the condition and the banner
 * component read the current ad state afresh at each call.
 */
#include "game/services/ads/AdsActions.h"

#include "game/services/ads/AdsManager.h"
#include "platform/ads/Ads.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {

using platform::ads::Ads;
using platform::engine::SceneObject;
using platform::vscript::ActionList;

bool ActionLoadInterstitial::InstantExecute(SceneObject*, ActionList& actions, int) {
    Ads::Of(actions.world()).network().Load(platform::ads::AdFormat::Interstitial);
    return true;
}

bool ActionHideBannerAd::InstantExecute(SceneObject*, ActionList& actions, int) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->HideBannerAd();
    } else {
        AdsManager::HideBanner(actions.world());
    }
    return true;
}

bool ActionRemoveAds::InstantExecute(SceneObject*, ActionList& actions, int) {
    AdsManager::StoreAdsRemoved(actions.world(), true);
    return true;
}

bool ActionDisableSceneObjectIfAdsRemoved::InstantExecute(SceneObject*, ActionList& actions, int) {
    if (!AdsManager::Instance())
        return true;
    if (SceneObject* o = _sceneObject.Get())
        o->SetActive(!AdsManager::AdsRemoved(actions.world()));
    return true;
}

bool ConditionRewardVideoAvailability::Check(SceneObject* target) {
    const bool v = compareTo.Get(target);
    const bool available = AdsManager::RewardedVideoAvailable();
    if (v != available)
        return false;
    platform::engine::World* world = platform::engine::World::Current();
    const bool offline = world && !Ads::Of(*world).InternetReachable();
    // Worked cases: true with a video available gives true != false, so it holds. False with no
    // video holds offline (false != true) but not online (false != false). With no current world,
    // offline is false and neither setting holds.
    return v != offline;
}

void RectAdBannerStateHandler::HandleAdsState() {
    gameObject().SetActive(!AdsManager::AdsRemoved(world()));
}

}  // namespace breakroom::game

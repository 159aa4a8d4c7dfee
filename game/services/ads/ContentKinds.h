#pragma once
// Registers the ads kinds content may name: AdsManager, RectAdBannerStateHandler and the
// scripting kinds ActionShowInterstitial, ActionLoadInterstitial, ActionHideBannerAd,
// ActionRemoveAds, ActionDisableSceneObjectIfAdsRemoved and ConditionRewardVideoAvailability.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterAdsContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

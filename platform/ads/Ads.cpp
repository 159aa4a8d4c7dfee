/*
 * Owns the current advert network, swaps it on request, forwards its rewarded-video availability
 * to the world's event and steps it once per frame. The constructor installs a network at once, so
 * _network is not null afterwards.
 */
#include "platform/ads/Ads.h"

#include <utility>

namespace breakroom::platform::ads {

Ads::Ads(engine::World& world) : _world(world) {
    SetMode(AdsMode::Off);
}

void Ads::SetMode(AdsMode mode) {
    if (mode == AdsMode::Off) {
        SetNetwork(std::make_unique<NoAdNetwork>(_world));
    } else {
        auto standIn = std::make_unique<StandInAdNetwork>(_world, mode);
        StandInAdNetwork* kept = standIn.get();
        // SetNetwork clears _standIn and _mode, so both are set after it.
        SetNetwork(std::move(standIn));
        _standIn = kept;
    }
    _mode = mode;
}

void Ads::SetNetwork(std::unique_ptr<IAdNetwork> network) {
    if (_network && _network->IsBannerShown())
        _network->HideBanner();
    _network = network ? std::move(network) : std::make_unique<NoAdNetwork>(_world);
    _standIn = nullptr;
    _mode = AdsMode::Off;
    _network->onRewardedAvailabilityChanged = [this](bool available) {
        rewardedAvailabilityChanged.Invoke(available);
    };
}

bool Ads::InternetReachable() const {
    return _world.application.internetReachability != engine::NetworkReachability::NotReachable;
}

void Ads::OnAfterRoutines() {
    _network->OnFrame();
}

}  // namespace breakroom::platform::ads

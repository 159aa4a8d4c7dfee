#pragma once
// Ads: the world's advert network. Made on first use with world.Service<Ads>() without a
// network (every request ends in its closing callback on the next frame); a host picks the
// network with SetMode (`--ads off|test|fail|nofill`) before the game starts. The network is
// stepped once per frame, on the main thread, after the routines.

#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/StandInAdNetwork.h"
#include "platform/engine/Event.h"
#include "platform/engine/World.h"

namespace breakroom::platform::ads {

class Ads final : public engine::WorldService {
public:
    explicit Ads(engine::World& world);

    static Ads& Of(engine::World& world) { return world.Service<Ads>(); }

    IAdNetwork& network() { return *_network; }
    AdsMode mode() const { return _mode; }
    // Off: no network; the others: a StandInAdNetwork that behaves so.
    void SetMode(AdsMode mode);
    // Another network (a test's).
    void SetNetwork(std::unique_ptr<IAdNetwork> network);
    // The stand-in in use, or null.
    StandInAdNetwork* standIn() { return _standIn; }

    // Whether the internet can be reached (the application's answer).
    bool InternetReachable() const;

    // Raised on the main thread with the rewarded video's new availability.
    engine::Event<bool> rewardedAvailabilityChanged;

    void OnAfterRoutines() override;

private:
    engine::World& _world;
    AdsMode _mode = AdsMode::Off;
    std::unique_ptr<IAdNetwork> _network;
    StandInAdNetwork* _standIn = nullptr;
};

}  // namespace breakroom::platform::ads

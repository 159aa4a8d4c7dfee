/*
 * Turns advert modes to and from their text, holds callbacks back until a later frame, and uses
 * that queue to answer shows when there is no network. NoAdNetwork queues the closing callback,
 * and its OnFrame runs the calls that are due.
 */
#include "platform/ads/AdNetwork.h"

#include <utility>

namespace breakroom::platform::ads {

std::string_view ToString(AdsMode mode) {
    switch (mode) {
        case AdsMode::Off:
            return "off";
        case AdsMode::Test:
            return "test";
        case AdsMode::Fail:
            return "fail";
        case AdsMode::NoFill:
            return "nofill";
    }
    return "off";
}

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    for (AdsMode m : {AdsMode::Off, AdsMode::Test, AdsMode::Fail, AdsMode::NoFill}) {
        if (text == ToString(m))
            return m;
    }
    return std::nullopt;
}

void NextFrameCalls::Add(const engine::World& world, std::function<void()> call) {
    if (call)
        _calls.push_back({world.time.frameCount(), std::move(call)});
}

void NextFrameCalls::Run(const engine::World& world) {
    if (_calls.empty())
        return;
    const std::int64_t now = world.time.frameCount();
    // Due calls move to _running before the first one runs, so a call that adds another appends to
    // _calls without upsetting the loop below.
    _running.clear();
    std::erase_if(_calls, [&](Call& c) {
        // A call added on frame 10 stays while now is 10 and is taken on frame 11.
        if (c.frame >= now)
            return false;
        _running.push_back(std::move(c));
        return true;
    });
    for (Call& c : _running)
        c.fn();
    _running.clear();
}

void NoAdNetwork::ShowInterstitial(std::string, std::function<void()> closed) {
    _later.Add(_world, std::move(closed));
}

void NoAdNetwork::ShowRewarded(std::string, std::function<void()>, std::function<void()> closed) {
    _later.Add(_world, std::move(closed));
}

}  // namespace breakroom::platform::ads

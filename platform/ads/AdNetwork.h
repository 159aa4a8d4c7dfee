#pragma once
// The advert network as the game's ads facade sees it: formats load in the background, a
// loaded interstitial or rewarded video is shown full-screen, a banner sits at the bottom edge.
//
// What every caller may rely on, whatever the network: the callbacks of a show run on the main
// thread, on a later frame than the request, and exactly once: an interstitial ends in
// `closed`; a rewarded video ends in exactly one of `rewarded` (watched to the end) and
// `closed` (skipped, failed, nothing loaded, no network). Availability changes of the
// rewarded video are reported on the main thread too.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"

namespace breakroom::platform::ads {

enum class AdFormat : std::uint8_t { Interstitial, RewardedVideo, Banner };
inline constexpr int kAdFormats = 3;

// How the desktop's stand-in network behaves (`--ads` on the command line):
// Off: no network at all; Test: every format loads after a short delay and shows;
// Fail: formats load, but every show fails; NoFill: loads never fill.
enum class AdsMode : std::uint8_t { Off, Test, Fail, NoFill };

std::string_view ToString(AdsMode mode);
// "off", "test", "fail" or "nofill"; nothing for any other text.
std::optional<AdsMode> ParseAdsMode(std::string_view text);

// Calls that must run on a later frame than the one they were asked on, in the order asked.
class NextFrameCalls {
public:
    void Add(const engine::World& world, std::function<void()> call);
    // Runs the calls asked before this frame (calls they add wait for the next one).
    void Run(const engine::World& world);
    bool Empty() const { return _calls.empty(); }

private:
    struct Call {
        std::int64_t frame;
        std::function<void()> fn;
    };
    std::vector<Call> _calls;
    std::vector<Call> _running;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    // Starts loading a format unless it is loaded or loading.
    virtual void Load(AdFormat format) = 0;
    virtual bool IsAvailable(AdFormat format) const = 0;
    virtual void ShowInterstitial(std::string placement, std::function<void()> closed) = 0;
    virtual void ShowRewarded(std::string placement, std::function<void()> rewarded,
                              std::function<void()> closed) = 0;
    // Shows the banner now, or as soon as it has loaded; hiding forgets that wish.
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;
    // True while a full-screen ad (an interstitial or a rewarded video) is on screen.
    virtual bool IsShowingAd() const = 0;
    // True while a rewarded video is on screen.
    virtual bool IsShowingVideoAd() const = 0;
    // Seconds of real time since start-up when the last rewarded video was shown; 0 before.
    virtual double LastVideoRewardShowTime() const = 0;
    // Main thread, once per frame.
    virtual void OnFrame() {}

    // Set by the owner: called on the main thread with the rewarded video's new availability.
    std::function<void(bool)> onRewardedAvailabilityChanged;
};

// No network: nothing ever loads, every show ends in `closed` on the next frame.
class NoAdNetwork final : public IAdNetwork {
public:
    explicit NoAdNetwork(engine::World& world) : _world(world) {}

    void Load(AdFormat) override {}
    bool IsAvailable(AdFormat) const override { return false; }
    void ShowInterstitial(std::string placement, std::function<void()> closed) override;
    void ShowRewarded(std::string placement, std::function<void()> rewarded,
                      std::function<void()> closed) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsBannerShown() const override { return false; }
    bool IsShowingAd() const override { return false; }
    bool IsShowingVideoAd() const override { return false; }
    double LastVideoRewardShowTime() const override { return 0; }
    void OnFrame() override { _later.Run(_world); }

private:
    engine::World& _world;
    NextFrameCalls _later;
};

}  // namespace breakroom::platform::ads

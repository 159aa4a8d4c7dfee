#pragma once
// StandInAdNetwork: an advert network that behaves like a real one without reaching anything.
// Each format loads after `loadSeconds` of real time (only while the internet is reachable;
// a load that does not fill tries again after `retrySeconds`). A loaded interstitial or
// rewarded video is shown as a full-screen overlay made of ordinary interface objects (so
// every host and the screenshots draw it and the bots press it): a countdown, then a close
// button; a rewarded video also has a "Skip" button that ends it without the reward. Showing
// uses the ad up and loads the next one. The banner is a strip along the bottom edge; while it
// shows, the interface lays itself out above it (ui::UISystem::SetBottomInset).
//
// Everything runs on the main thread, in OnFrame and in the buttons' clicks, on real
// (unscaled) time, so an ad counts down while the game is paused.

#include <functional>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace breakroom::platform::ads {

class StandInAdNetwork final : public IAdNetwork {
public:
    struct Timing {
        float loadSeconds = 1.5f;
        float retrySeconds = 10;
        float interstitialSeconds = 3;  // until the close button works
        float rewardedSeconds = 5;      // until the reward is earned
    };
    // Canvas units (of a 1080x1920 reference canvas) of the banner strip's height.
    static constexpr float kBannerHeight = 150;

    StandInAdNetwork(engine::World& world, AdsMode mode);
    StandInAdNetwork(engine::World& world, AdsMode mode, Timing timing);
    ~StandInAdNetwork() override;

    void Load(AdFormat format) override;
    bool IsAvailable(AdFormat format) const override;
    void ShowInterstitial(std::string placement, std::function<void()> closed) override;
    void ShowRewarded(std::string placement, std::function<void()> rewarded,
                      std::function<void()> closed) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override { return _bannerShown; }
    bool IsShowingVideoAd() const override { return _showing == Showing::Rewarded; }
    double LastVideoRewardShowTime() const override { return _lastVideoRewardShowTime; }
    void OnFrame() override;

    AdsMode mode() const { return _mode; }
    bool IsShowingAd() const override { return _showing != Showing::None; }
    // The overlay's buttons, for bots: null while no full-screen ad shows. The close button
    // is interactable once the countdown is over; the skip button only on rewarded videos.
    ui::Button* CloseButton() const;
    ui::Button* SkipButton() const;
    // Seconds of the countdown left (0 when over or when nothing shows).
    float SecondsLeft() const { return IsShowingAd() ? _secondsLeft : 0; }
    // The strip's height in pixels at the current screen size.
    int BannerPixelHeight() const;

private:
    enum class Showing { None, Interstitial, Rewarded };
    struct Slot {
        bool loaded = false;
        float timer = -1;  // seconds until the load ends; below 0: not loading
    };

    void Finish(bool rewarded);
    void Consume(AdFormat format);
    void SetLoaded(AdFormat format, bool loaded);
    bool Reachable() const;
    void BuildOverlay();
    void BuildBanner();
    void UpdateCountdownText();
    void UpdateBanner();

    engine::World& _world;
    AdsMode _mode;
    Timing _timing;
    Slot _slots[kAdFormats];
    NextFrameCalls _later;

    Showing _showing = Showing::None;
    float _secondsLeft = 0;
    int _shownSeconds = -1;
    std::string _placement;
    std::function<void()> _rewarded;
    std::function<void()> _closed;
    double _lastVideoRewardShowTime = 0;

    bool _bannerWanted = false;
    bool _bannerShown = false;

    engine::Ref<engine::SceneObject> _overlay;
    engine::Ref<ui::Text> _title;
    engine::Ref<ui::Text> _countdown;
    engine::Ref<ui::Button> _close;
    engine::Ref<ui::Button> _skip;
    engine::Ref<engine::SceneObject> _banner;
};

}  // namespace breakroom::platform::ads

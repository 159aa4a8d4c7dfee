/*
 * Simulates adverts with timers and interface objects. A slot per format counts down in OnFrame
 * until it is loaded; a show uses the slot up, restarts its load and opens one shared overlay,
 * whose buttons lead to Finish. Finish queues one of the two stored callbacks, and OnFrame runs it
 * on a later frame. The banner follows two conditions, wanted and loaded, which UpdateBanner
 * combines. Nothing advances unless OnFrame is called each frame.
 */
#include "platform/ads/StandInAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ads {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Above every canvas the game's content uses.
constexpr int kOverlaySortingOrder = 32000;
// One below the overlay, so a full-screen ad covers the banner.
constexpr int kBannerSortingOrder = 31999;

// The enum's value is the position in _slots, and OnFrame casts positions back to formats, so the
// enumerators must stay 0 to kAdFormats - 1.
int Index(AdFormat format) {
    return static_cast<int>(format);
}

SceneObject& Child(engine::World& world, SceneObject& parent, std::string name, Vec2 anchorMin,
                   Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    SceneObject& o = world.CreateUIObject(std::move(name), &parent);
    if (engine::RectTransform* rect = o.rectTransform()) {
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
    }
    return o;
}

ui::Text& Label(SceneObject& o, std::string text, int fontSize, Color color) {
    auto& label = o.AddComponent<ui::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = ui::TextAnchor::MiddleCenter;
    // Text takes no presses itself, so a button's label does not get in the way of the button.
    label.raycastTarget = false;
    return label;
}

SceneObject& Root(engine::World& world, std::string name, int sortingOrder) {
    SceneObject& root = world.CreateUIObject(std::move(name));
    root.SetGenerated(true);
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // The banner sets the bottom inset itself; a root that obeyed insets would be moved by its own
    // strip.
    canvas.ignoreScreenInsets = true;
    world.scenes().DontDestroyOnLoad(root);
    return root;
}

// The anchor also serves as the pivot, so position is the offset between matching points of button
// and parent. Close, with anchor {1, 1} and position {-110, -110}, has its top right corner 110
// units in from the parent's top right corner.
ui::Button& MakeButton(engine::World& world, SceneObject& parent, std::string name,
                       std::string text, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    SceneObject& o = Child(world, parent, name, anchor, anchor, anchor, position, size);
    o.AddComponent<ui::Image>().color = color;
    auto& button = o.AddComponent<ui::Button>();
    SceneObject& label = Child(world, o, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label(label, std::move(text), 56, Color::White());
    return button;
}

}  // namespace

StandInAdNetwork::StandInAdNetwork(engine::World& world, AdsMode mode)
    : StandInAdNetwork(world, mode, Timing{}) {}

// Load only starts timers, so no availability change is reported here, before the owner has had a
// chance to set onRewardedAvailabilityChanged.
StandInAdNetwork::StandInAdNetwork(engine::World& world, AdsMode mode, Timing timing)
    : _world(world), _mode(mode), _timing(timing) {
    // As a network's SDK does once it starts: every format begins to load.
    Load(AdFormat::Interstitial);
    Load(AdFormat::RewardedVideo);
    Load(AdFormat::Banner);
}

StandInAdNetwork::~StandInAdNetwork() {
    // Its buttons call back into this network: they go with it (a world that is shutting down
    // has destroyed them already, and the references read empty).
    for (engine::Ref<ui::Button>* button : {&_close, &_skip}) {
        if (ui::Button* b = button->Get())
            b->onClick.RemoveAll();
    }
    for (engine::Ref<SceneObject>* root : {&_overlay, &_banner}) {
        if (SceneObject* o = root->Get()) {
            o->SetActive(false);
            _world.Destroy(*o);
        }
    }
}

bool StandInAdNetwork::Reachable() const {
    return _world.application.internetReachability != engine::NetworkReachability::NotReachable;
}

void StandInAdNetwork::Load(AdFormat format) {
    Slot& slot = _slots[Index(format)];
    // A timer of 0 or more means a load is under way. Repeated requests therefore neither restart
    // the wait nor reload an ad that is ready.
    if (slot.loaded || slot.timer >= 0)
        return;
    slot.timer = _timing.loadSeconds;
}

bool StandInAdNetwork::IsAvailable(AdFormat format) const {
    return _slots[Index(format)].loaded;
}

// Reports only real changes, so the listener never hears the same value twice in a row. It runs
// inside this call, whether that came from a show or from OnFrame.
void StandInAdNetwork::SetLoaded(AdFormat format, bool loaded) {
    Slot& slot = _slots[Index(format)];
    if (slot.loaded == loaded)
        return;
    slot.loaded = loaded;
    if (format == AdFormat::RewardedVideo && onRewardedAvailabilityChanged)
        onRewardedAvailabilityChanged(loaded);
}

// The slot has to be emptied first, because Load ignores a format that is still loaded.
void StandInAdNetwork::Consume(AdFormat format) {
    SetLoaded(format, false);
    Load(format);
}

void StandInAdNetwork::ShowInterstitial(std::string placement, std::function<void()> closed) {
    // In Fail mode a loaded ad is used up all the same, so it loads again and availability changes
    // as it does after a real show. The other refusals leave the slot as it is.
    if (IsShowingAd() || !Reachable() || !IsAvailable(AdFormat::Interstitial) ||
        _mode == AdsMode::Fail) {
        // Nothing to show, or the show fails: the ad is over without being seen.
        if (_mode == AdsMode::Fail && IsAvailable(AdFormat::Interstitial) && !IsShowingAd())
            Consume(AdFormat::Interstitial);
        _later.Add(_world, std::move(closed));
        return;
    }
    Consume(AdFormat::Interstitial);
    _showing = Showing::Interstitial;
    _placement = std::move(placement);
    _closed = std::move(closed);
    _rewarded = nullptr;
    _secondsLeft = _timing.interstitialSeconds;
    BuildOverlay();
}

void StandInAdNetwork::ShowRewarded(std::string placement, std::function<void()> rewarded,
                                    std::function<void()> closed) {
    if (IsShowingAd() || !Reachable() || !IsAvailable(AdFormat::RewardedVideo) ||
        _mode == AdsMode::Fail) {
        if (_mode == AdsMode::Fail && IsAvailable(AdFormat::RewardedVideo) && !IsShowingAd())
            Consume(AdFormat::RewardedVideo);
        // Only the closing callback is queued; the reward callback is dropped, which keeps to one
        // outcome per request.
        _later.Add(_world, std::move(closed));
        return;
    }
    Consume(AdFormat::RewardedVideo);
    _showing = Showing::Rewarded;
    _placement = std::move(placement);
    _rewarded = std::move(rewarded);
    _closed = std::move(closed);
    _secondsLeft = _timing.rewardedSeconds;
    // Set only when a video really opens, so refused and failed requests leave the earlier time in
    // place.
    _lastVideoRewardShowTime = _world.time.realtimeSinceStartup();
    BuildOverlay();
}

// Ends the current show and queues one callback. Clearing _showing first makes a second call
// return at once, so a callback cannot be queued twice. An interstitial gets its closing callback
// whatever the argument is, since wasRewarded is false. The overlay is only hidden, ready for the
// next show.
void StandInAdNetwork::Finish(bool rewarded) {
    if (!IsShowingAd())
        return;
    const bool wasRewarded = _showing == Showing::Rewarded;
    _showing = Showing::None;
    if (SceneObject* o = _overlay.Get())
        o->SetActive(false);
    // Both members are emptied, so the callback that is not chosen is released here with whatever
    // it captured.
    std::function<void()> rewardedCall = std::exchange(_rewarded, nullptr);
    std::function<void()> closedCall = std::exchange(_closed, nullptr);
    // Run after the click that ended it, on a later frame, as a network reports back.
    if (wasRewarded && rewarded) {
        _later.Add(_world, std::move(rewardedCall));
    } else {
        _later.Add(_world, std::move(closedCall));
    }
}

// The button is returned during the countdown too; a caller has to check interactable before
// counting on a press.
ui::Button* StandInAdNetwork::CloseButton() const {
    return IsShowingAd() ? _close.Get() : nullptr;
}

ui::Button* StandInAdNetwork::SkipButton() const {
    return _showing == Showing::Rewarded ? _skip.Get() : nullptr;
}

// Creates the overlay on the first show, or again if the world has destroyed it, and otherwise
// reuses it. Everything that depends on the kind of ad is therefore set below the creation block,
// on every show.
void StandInAdNetwork::BuildOverlay() {
    if (!_overlay) {
        SceneObject& root = Root(_world, "Ad Overlay", kOverlaySortingOrder);
        SceneObject& backdrop =
            Child(_world, root, "Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // Catches every press, so nothing under the ad is reached.
        backdrop.AddComponent<ui::Image>().color = Color{0.06f, 0.07f, 0.12f, 0.97f};
        SceneObject& title = Child(_world, root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 260}, {1000, 160});
        _title = &Label(title, "", 64, Color::White());
        SceneObject& countdown = Child(_world, root, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {0, 0}, {1000, 200});
        _countdown = &Label(countdown, "", 96, Color{1, 0.82f, 0.25f, 1});
        _close = &MakeButton(_world, root, "Close", "X", {1, 1}, {-110, -110}, {140, 140},
                             Color{0.35f, 0.35f, 0.4f, 1});
        // Close can pass true because UpdateCountdownText keeps the button disabled until the
        // countdown reaches 0, when the reward is earned.
        _close->onClick.Add([this] { Finish(true); });
        _skip = &MakeButton(_world, root, "Skip", "Skip", {0.5f, 0}, {0, 260}, {420, 130},
                            Color{0.8f, 0.25f, 0.25f, 1});
        _skip->onClick.Add([this] { Finish(false); });
        _overlay = &root;
    }
    SceneObject& root = *_overlay;
    root.SetActive(true);
    if (ui::Text* t = _title.Get())
        t->text = (_showing == Showing::Rewarded ? "Test video ad\n" : "Test ad\n") + _placement;
    if (ui::Button* skip = _skip.Get())
        skip->gameObject().SetActive(_showing == Showing::Rewarded);
    // No countdown gives -1, so the text is always rewritten. Without this, a video skipped at 3
    // followed by an interstitial starting at 3 would keep the words "Reward in 3".
    _shownSeconds = -1;
    UpdateCountdownText();
}

void StandInAdNetwork::UpdateCountdownText() {
    // Rounding up keeps Close disabled until the time is really over: 2.1 seconds left shows 3,
    // 0.1 shows 1, and 0 or less gives 0. Text and button are touched only when this whole number
    // changes.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, _secondsLeft)));
    if (seconds == _shownSeconds)
        return;
    _shownSeconds = seconds;
    const bool over = seconds == 0;
    if (ui::Button* close = _close.Get())
        close->interactable = over;
    if (ui::Text* t = _countdown.Get()) {
        if (_showing == Showing::Rewarded) {
            t->text = over ? "Reward earned" : "Reward in " + std::to_string(seconds);
        } else {
            t->text = over ? "" : "Close in " + std::to_string(seconds);
        }
    }
}

void StandInAdNetwork::BuildBanner() {
    SceneObject& root = Root(_world, "Ad Banner", kBannerSortingOrder);
    SceneObject& strip =
        Child(_world, root, "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight});
    strip.AddComponent<ui::Image>().color = Color{0.95f, 0.95f, 0.93f, 1};
    SceneObject& text =
        Child(_world, strip, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20});
    Label(text, "Test banner ad", 48, Color{0.2f, 0.2f, 0.25f, 1});
    _banner = &root;
}

// Converts the strip's canvas units to pixels with the scale for the current screen. Against the
// 1080x1920 reference, a 540x960 screen has scale 0.5, so 150 units become 75 pixels.
int StandInAdNetwork::BannerPixelHeight() const {
    const ui::ScreenSize s = _world.Service<ui::UISystem>().screenSize();
    const float k = ui::Canvas::ReferenceScaleFactor(
        {static_cast<float>(s.width), static_cast<float>(s.height)},
        ui::Canvas::kDefaultReferenceResolution, ui::CanvasScreenMatchMode::Expand, 0);
    return static_cast<int>(std::lround(kBannerHeight * k));
}

void StandInAdNetwork::ShowBanner() {
    _bannerWanted = true;
    UpdateBanner();
}

void StandInAdNetwork::HideBanner() {
    _bannerWanted = false;
    UpdateBanner();
}

// Shows the strip only while it is both wanted and loaded, building it when first needed or when
// the world has destroyed it. Losing the load hides it but keeps the wish, so it returns after the
// next load. The inset is worked out on each call, which lets it follow a change of screen size.
void StandInAdNetwork::UpdateBanner() {
    const bool show = _bannerWanted && IsAvailable(AdFormat::Banner);
    if (show && !_banner)
        BuildBanner();
    if (SceneObject* b = _banner.Get(); b && b->activeSelf() != show)
        b->SetActive(show);
    _bannerShown = show;
    auto& ui = _world.Service<ui::UISystem>();
    ui.SetBottomInset(show ? BannerPixelHeight() : 0);
}

// Steps loads, then the open ad, then the banner, then the queued callbacks, so a banner that
// finishes loading appears on the same frame. With frames of 0.5 seconds, a load of 1.5 seconds
// ends on the third call.
void StandInAdNetwork::OnFrame() {
    const float dt = _world.time.unscaledDeltaTime();
    for (int i = 0; i < kAdFormats; ++i) {
        Slot& slot = _slots[i];
        if (slot.timer < 0)
            continue;
        slot.timer -= dt;
        if (slot.timer > 0)
            continue;
        // Marks the slot idle. A timer left at exactly 0 would still read as loading, and Load
        // would refuse to start again once the ad was used.
        slot.timer = -1;
        if (Reachable() && _mode != AdsMode::NoFill) {
            SetLoaded(static_cast<AdFormat>(i), true);
        } else {
            slot.timer = _timing.retrySeconds;  // no fill: ask again later
        }
    }
    if (!Reachable()) {
        // Nothing stays loaded without a connection.
        for (int i = 0; i < kAdFormats; ++i) {
            // Only loaded slots restart their timer; resetting the others on each offline frame
            // would keep their loads from ever ending. An ad already on screen carries on.
            if (_slots[i].loaded) {
                SetLoaded(static_cast<AdFormat>(i), false);
                _slots[i].timer = _timing.loadSeconds;
            }
        }
    }
    if (IsShowingAd()) {
        if (!_overlay) {
            // The overlay went with the world's objects: the ad ends without its reward.
            Finish(false);
        } else {
            // Reaching 0 does not end the ad; it only enables Close, and the ad stays until a
            // button is pressed.
            _secondsLeft -= dt;
            UpdateCountdownText();
        }
    }
    if (_bannerWanted || _bannerShown)
        UpdateBanner();
    // A callback queued earlier in this same call carries the current frame number, so it still
    // waits for the next frame.
    _later.Run(_world);
}

}  // namespace breakroom::platform::ads

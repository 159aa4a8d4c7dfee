/*
 * Runs one advert as a coroutine step: Execute() starts the ad, then waits on `ended`, which a
 * banner or interstitial sets at once and a rewarded video leaves to its callbacks. Those go
 * through Answer(), whose Reset() call releases the wait; Stop() can release it the same way. The
 * run number and the flags cleared at each start decide which late calls still count.
 */
#include "game/services/ads/ActionShowInterstitial.h"

#include "game/services/ads/AdsManager.h"
#include "platform/audio/AudioService.h"
#include "platform/vscript/ActionList.h"
#include "platform/vscript/EventBus.h"

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::World;

void ActionShowInterstitial::Pause(World& world) {
    _savedTimeScale = world.time.timeScale();
    world.time.SetTimeScale(0);
    auto& audio = world.Service<platform::audio::AudioService>();
    _currentVolume = audio.masterVolume();
    audio.SetMasterVolume(0);
    _paused = true;
}

void ActionShowInterstitial::Reset(World& world) {
    // A rewarded run can get here twice, from Answer() and when the step resumes. `_restored`
    // keeps the second call from overwriting a time scale or volume the reward actions set in
    // between.
    if (_paused && !_restored) {
        world.time.SetTimeScale(_savedTimeScale);
        world.Service<platform::audio::AudioService>().SetMasterVolume(_currentVolume);
        _restored = true;
    }
    if (!triggerEvent.empty())
        platform::vscript::EventBus::Of(world).Dispatch(triggerEvent, nullptr);
    ended = true;
}

void ActionShowInterstitial::Answer(int run, bool rewarded, SceneObject* target) {
    if (run != _run || _answered || _stopped || !_world)
        return;
    // Set first, so a second answer arriving while Reset() or the actions below run is turned
    // away.
    _answered = true;
    Reset(*_world);
    if (platform::vscript::Runnable* next = (rewarded ? rewardActions : rewardFailedActions).Get())
        next->Execute(target);
}

void ActionShowInterstitial::Stop() {
    if (!_world || _stopped)
        return;
    _stopped = true;
    if (!ended) {
        _answered = true;
        Reset(*_world);
    }
}

platform::vscript::ActionStep ActionShowInterstitial::Execute(
    SceneObject* target, platform::vscript::ActionList& actions, int) {
    World& world = actions.world();
    _world = &world;
    ended = false;
    // Callbacks carry their run's number: one from run 1 arriving during run 2 fails Answer()'s
    // check.
    ++_run;
    _paused = _restored = _answered = _stopped = false;
    const int run = _run;
    const std::weak_ptr<int> alive = _alive;
    const Ref<SceneObject> targetRef(target);

    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        ended = true;
    } else {
        switch (adType) {
            case AdType::RewardedVideo:
                // Comes before the request, so an answer given inside that call already finds
                // saved values to put back.
                Pause(world);
                ads->ShowRewardedAd(
                    [this, alive, run, targetRef] {
                        // Tested before `this` is touched, since the action may be destroyed while
                        // the video shows.
                        if (!alive.expired())
                            Answer(run, true, targetRef.Get());
                    },
                    [this, alive, run, targetRef] {
                        if (!alive.expired())
                            Answer(run, false, targetRef.Get());
                    },
                    rewardedVideo);
                break;
            case AdType::Banner:
                ended = true;
                ads->ShowBannerAd([this, alive, targetRef] {
                    if (alive.expired())
                        return;
                    if (platform::vscript::Runnable* next = rewardActions.Get())
                        next->Execute(targetRef.Get());
                });
                break;
            case AdType::Interstitial: {
                const bool removed = ads->IsAdRemoved();
                ended = true;
                if (!removed)
                    ads->ShowDisplayAd(ToString(placement), [] {});
                break;
            }
            default:
                world.log.Warning(
                    "ActionShowInterstitial: the ad type {} is not one it shows (RewardedVideo, "
                    "Banner, Interstitial); the step ends",
                    ToString(adType));
                ended = true;
                break;
        }
    }
    co_await platform::engine::WaitUntil{[this] { return ended; }};
    // For a banner or interstitial this is the run's one Reset(): `_paused` is false, so it
    // restores nothing.
    if (!_stopped)
        Reset(world);
    co_yield 0;
}

}  // namespace breakroom::game

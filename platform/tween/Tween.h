#pragma once
// Tween: the handle of one running value animation (a tween) of a TweenRunner. A handle is a
// small checkable id: it is empty by default, and it goes stale (every operation does
// nothing, every query answers false or 0) once its tween has finished or been killed, even
// when the runner reuses the tween's slot, and once its runner's world is gone. Handles are
// cheap to copy; copies name the same tween.
//
// The settings return the handle, so that they chain:
//   runner.To(get, set, 1.0f, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
// Settings may change at any time, except SetDelay and SetRelative, which only take effect
// before the tween has started (before the end of its delay).
//
// A tween's life: waiting out its delay, then playing its loops, each `duration` seconds, then
// complete. On each step (each runner update that moves it) it sets its value and runs
// OnUpdate; at the end of each loop it runs OnStepComplete (at most once per update); when its
// last loop ends it runs OnComplete, exactly once. Killing a tween ends it without OnComplete
// (or completes it first, when asked); a tween tied to a target with SetTarget is killed
// without completing once the target is destroyed: its handle reads as ended from then on,
// and the runner drops it at its next update, even when paused. Main thread only.

#include <cstdint>
#include <functional>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

namespace breakroom::platform::tween {

class TweenRunner;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop plays backwards, from the end value to the start value
};

class Tween {
public:
    Tween() = default;

    // True from creation until the tween has finished (after its OnComplete has run) or been
    // killed; also true while its own OnComplete runs.
    bool IsActive() const;
    // Active, not paused and not completing: waiting out its delay counts as playing, running
    // its own OnComplete does not.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Loops finished so far (0 during the first loop).
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    // The ease of each loop, with the Back overshoot or Elastic amplitude and the Elastic
    // period (see Evaluate in Ease.h). New tweens take the runner's default ease.
    Tween SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);
    // Plays `loops` loops in all: 1 (also 0) plays once, -1 (any negative) loops forever.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds to wait before starting (in the tween's own time); negative or NaN counts as 0
    // (logged). Only before the tween has started.
    Tween SetDelay(float seconds);
    // Whether the tween runs on unscaled time (true: unaffected by the time scale) or scaled
    // time (false). New tweens take the runner's default.
    Tween SetUpdate(bool unscaled);
    // Ties the tween to an object: once the object reads as destroyed, the tween is killed
    // without completing (its OnComplete does not run) before it would set a value again.
    // The runner's Kill and Complete by target find the tween through it. An empty target
    // unties the tween.
    Tween SetTarget(engine::Ref<engine::Object> target);
    // The end value counts from the start value (an offset). Only before the tween has started.
    Tween SetRelative(bool relative = true);
    // Rounds numbers and vectors to whole units as they are set.
    Tween SetSnapping(bool snapping = true);

    // Callbacks, each replacing the one set before (an OnComplete set while the tween runs its
    // own OnComplete is dropped). Set them at creation: setting one allocates when its
    // captures are large, running it never does. A callback may end its own tween or replace
    // itself.
    Tween OnUpdate(std::function<void()> callback);
    Tween OnStepComplete(std::function<void()> callback);
    Tween OnComplete(std::function<void()> callback);

    // Ends the tween where it is, without OnComplete; with `complete`, completes it first
    // (as Complete does). Nothing when the tween has already ended.
    void Kill(bool complete = false);
    // Sends the tween to its end at once (the end of its last loop; for a tween that loops
    // forever, the end of its present loop), sets that value, runs OnUpdate, OnStepComplete
    // and OnComplete, and ends it. A tween whose target is destroyed is killed instead.
    // Nothing when the tween has already ended or is running its OnComplete.
    void Complete();
    void Pause();
    void Play();
    // Pauses a playing tween, plays a paused one.
    void TogglePause();

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenRunner;
    Tween(std::uint32_t runner, std::uint32_t index, std::uint32_t generation)
        : _runner(runner), _index(index), _generation(generation) {}
    TweenRunner* Runner() const;

    std::uint32_t _runner = 0;  // the runner's serial; 0 for an empty handle
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace breakroom::platform::tween

#pragma once
// TweenAnimation: a tween set up in content rather than code. The component animates its own
// object (its position, anchored position, scale or rotation, or a punch of them) with the
// timing in its fields, builds its tween on its first frame when `autoGenerate` is set, and
// raises `onComplete` when the tween completes. Scripted content changes a field (the delay,
// the duration, the end value), builds the tween again and plays it.
//
// The tween is tied to the component: destroying the component (or its object) kills it
// without completing. A field change reaches the next tween built, not one already running.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace breakroom::platform::tween {

enum class TweenAnimationType {
    LocalMove,      // local position to endValueV3
    Move,           // world position to endValueV3
    AnchorPos,      // anchored position to endValueV2 (interface objects only)
    Scale,          // local scale to endValueV3
    UniformScale,   // local scale to endValueFloat on every axis
    LocalRotate,    // local rotation to the Euler angles endValueV3
    Rotate,         // world rotation to the Euler angles endValueV3
    PunchPosition,  // local position punched by endValueV3
    PunchScale,     // local scale punched by endValueV3
};

class TweenAnimation : public engine::Component {
public:
    TweenAnimationType animationType = TweenAnimationType::UniformScale;
    // Seconds of one loop, and seconds to wait before starting.
    float duration = 1;
    float delay = 0;
    // Punches take it too: Linear gives the plain punch wave.
    Ease easeType = Ease::OutQuad;
    // 1 plays once, -1 loops forever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // The end value counts from the start value.
    bool isRelative = false;
    // Runs on unscaled time.
    bool isUnscaled = false;
    // Builds the tween on the first frame; plays it at once when `autoPlay`, else paused.
    bool autoGenerate = true;
    bool autoPlay = true;
    float endValueFloat = 0;
    engine::Vec2 endValueV2{};
    engine::Vec3 endValueV3{};
    // The punches' oscillations over their length and how far they swing back (0..1).
    int vibrato = 10;
    float elasticity = 1;
    engine::WiredEvent<> onComplete;

    // Builds the tween from the fields. A tween that is still running stays as it is unless
    // `regenerateIfExists`, which kills it (without completing) and builds a new one. With
    // `andPlay` false the new tween starts paused. Logs a warning and builds nothing for
    // AnchorPos on an object without a RectTransform.
    void CreateTween(bool regenerateIfExists = false, bool andPlay = true);
    // Plays the tween when it is paused; nothing without a running tween.
    void Play();
    void Pause();
    // Completes the running tween (onComplete is raised), or kills it without completing.
    void Complete();
    void Kill();
    // The running tween, or a stale handle once it has ended.
    Tween tween() const { return _tween; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Tween Build();
    Tween _tween;
};

}  // namespace breakroom::platform::tween

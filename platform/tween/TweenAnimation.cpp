/*
 * Turns a component's fields into one tween and keeps its handle. Start leads to CreateTween,
 * which has Build pick the shortcut for the animation type, then applies the timing, the target
 * and the completion callback. The playback methods go through the stored handle, so they do
 * nothing once it is stale.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenShortcuts.h"

namespace breakroom::platform::tween {

Tween TweenAnimation::Build() {
    engine::Transform& t = transform();
    switch (animationType) {
        case TweenAnimationType::LocalMove:
            return LocalMove(t, endValueV3, duration);
        case TweenAnimationType::Move:
            return Move(t, endValueV3, duration);
        case TweenAnimationType::AnchorPos:
            if (engine::RectTransform* rect = gameObject().rectTransform())
                return AnchorPos(*rect, endValueV2, duration);
            world().log.Warning(
                "TweenAnimation on '{}': AnchorPos needs an interface object (a RectTransform); "
                "no tween built",
                gameObject().Path());
            return {};
        case TweenAnimationType::Scale:
            return Scale(t, endValueV3, duration);
        case TweenAnimationType::UniformScale:
            return Scale(t, endValueFloat, duration);
        case TweenAnimationType::LocalRotate:
            return LocalRotate(t, endValueV3, duration);
        case TweenAnimationType::Rotate:
            return Rotate(t, endValueV3, duration);
        case TweenAnimationType::PunchPosition:
            return PunchPosition(t, endValueV3, duration, vibrato, elasticity);
        case TweenAnimationType::PunchScale:
            return PunchScale(t, endValueV3, duration, vibrato, elasticity);
    }
    return {};
}

void TweenAnimation::CreateTween(bool regenerateIfExists, bool andPlay) {
    if (_tween.IsActive()) {
        if (!regenerateIfExists)
            return;
        _tween.Kill();
    }
    Tween t = Build();
    // Build gives an empty handle for AnchorPos without a RectTransform. The former tween is
    // already killed by then, so nothing is left running.
    if (!t.IsActive()) {
        _tween = {};
        return;
    }
    // The delay and the relative flag are accepted only before a tween starts, so they are set
    // right after it is built.
    t.SetEase(easeType)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetRelative(isRelative)
        .SetUpdate(isUnscaled)
        // Tied to this component, which the callback below reaches.
        .SetTarget(engine::Ref<engine::Object>(this))
        .OnComplete([this] { onComplete.Invoke(); });
    if (!andPlay)
        t.Pause();
    _tween = t;
}

void TweenAnimation::Play() {
    _tween.Play();
}

void TweenAnimation::Pause() {
    _tween.Pause();
}

void TweenAnimation::Complete() {
    _tween.Complete();
}

void TweenAnimation::Kill() {
    _tween.Kill();
}

void TweenAnimation::Start() {
    // A tween that other code built before the first frame, and that still runs, is kept with its
    // own play state.
    if (autoGenerate)
        CreateTween(false, autoPlay);
}

void TweenAnimation::OnDestroy() {
    // The component is still alive here; end the tween before its callback could outlive it.
    _tween.Kill();
}

}  // namespace breakroom::platform::tween

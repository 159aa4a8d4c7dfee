/*
 * Runs a bubble through its life: SetData stores the data and starts the growth, Update counts the
 * time or notices a lost target, and DeactivateSelf starts the shrink and reports completion.
 * SetVisibilityState is where both tweens and the delayed switch-off begin, so it first ends
 * whatever its previous call left running. LateUpdate goes on placing the bubble while it shrinks.
 */
#include "game/ui/overlays/UI_BubbleElementController.h"

#include <cmath>
#include <utility>

#include "platform/engine/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenShortcuts.h"

namespace breakroom::game {

namespace engine = platform::engine;
namespace tween = platform::tween;

namespace {
constexpr float kPopAmplitude = 1.9f;
}

void UI_BubbleElementController::Awake() {
    tween::RunnerOf(transform()).Init();
    if (!imageController)
        imageController =
            engine::Ref<UI_BubleImageController>(GetComponent<UI_BubleImageController>());
    _cachedCamera.Get(world());
    _rootRectTransform = engine::Ref<engine::SceneObject>(RootCanvasOf(gameObject()));
}

void UI_BubbleElementController::SetData(BubbleImageData data) {
    _data = std::move(data);
    // Written as a negated comparison so that NaN, which fails the test, becomes 0 as well.
    if (!(_data.lifeTime >= 0))
        _data.lifeTime = 0;
    _hadTarget = static_cast<bool>(_data.TargetPosition);
    _deltaTime = 0;
    _showing = true;
    if (auto* images = imageController.Get())
        images->SetBubbleImageData(_data.bubbleImageColor, _data.targetImageSprite.Get(),
                                   _data.displayCross);
    SetPosition();
    // A bubble that was idle pops up from nothing; one interrupted mid-shrink finishes the
    // shrink first (SetVisibilityState completes it), which also leaves it at nothing.
    if (!gameObject().activeSelf())
        transform().SetLocalScale(engine::Vec3{0, 0, 0});
    SetVisibilityState(true);
}

void UI_BubbleElementController::SetPosition() {
    engine::SceneObject* target = _data.TargetPosition.Get();
    platform::camera::Camera* camera = _cachedCamera.Get(world());
    if (!target || !camera)
        return;
    const engine::Transform& view = camera->transform();
    // The offset is in world units along the view's axes: (0, 2) moves the point 2 units towards
    // the top of the view, even when the camera is tilted.
    const engine::Vec3 point = target->transform().position() + view.right() * _data.v2_offset.x +
                               view.up() * _data.v2_offset.y;
    // Looked up here too, in case the bubble is placed before Awake has found its canvas.
    if (!_rootRectTransform)
        _rootRectTransform = engine::Ref<engine::SceneObject>(RootCanvasOf(gameObject()));
    PlaceOverWorldPoint(gameObject().rectTransform(), point, camera, _rootRectTransform.Get());
}

void UI_BubbleElementController::SetVisibilityState(bool visible) {
    auto& runner = tween::RunnerOf(transform());
    runner.Complete(gameObject());
    // A switch-off still waiting from an interrupted shrink would otherwise hide the bubble that
    // has just been shown again.
    StopRoutine(_hideRoutine);
    _hideRoutine = {};
    if (visible) {
        tween::Scale(transform(), 1.0f, tweenTime).SetEase(tween::Ease::OutElastic, kPopAmplitude);
        return;
    }
    tween::Scale(transform(), 0.0f, tweenTime).SetEase(tween::Ease::InExpo);
    _hideRoutine = StartRoutine(DeactivateAfterShrink(tweenTime));
}

engine::Routine UI_BubbleElementController::DeactivateAfterShrink(float seconds) {
    co_await engine::WaitSeconds{seconds};
    co_await engine::WaitEndOfFrame{};
    gameObject().SetActive(false);
}

void UI_BubbleElementController::DeactivateSelf() {
    if (!_showing)
        return;
    // Cleared before the callback runs, so a repeated or nested call returns above and completion
    // is reported once.
    _showing = false;
    SetVisibilityState(false);
    // Called in place, not copied (a copy of the callback would allocate at every bubble's
    // end); `onCompleted` must not replace itself while it runs.
    if (onCompleted)
        onCompleted();
}

void UI_BubbleElementController::Update() {
    if (!_showing)
        return;
    if (_hadTarget && !_data.TargetPosition) {
        DeactivateSelf();
        return;
    }
    _deltaTime += world().time.deltaTime();
    // The growth time is added to the lifetime: with a lifeTime of 2 and the default tweenTime of
    // 0.845, the shrink starts once 2.845 seconds have added up.
    if (_deltaTime >= _data.lifeTime + tweenTime) {
        _deltaTime = 0;
        DeactivateSelf();
    }
}

void UI_BubbleElementController::LateUpdate() {
    SetPosition();
}

}  // namespace breakroom::game

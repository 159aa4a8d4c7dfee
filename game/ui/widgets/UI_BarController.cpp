/*
 * Runs one circular bar from SetData to its end. SetData shows the starting state, Update polls
 * the data's callbacks and passes the value to the circle controller, and LateUpdate keeps the bar
 * over its target. _running gates both updates, and the ways of ending meet in End, which clears
 * it. The same bar can be started again with SetData, so whatever an earlier use left behind is
 * reset there or in End.
 */
#include "game/ui/widgets/UI_BarController.h"

#include <cmath>
#include <utility>

#include "platform/engine/World.h"

namespace breakroom::game {

namespace engine = platform::engine;

void UI_BarController::Awake() {
    if (!circleController)
        circleController = engine::Ref<UI_CircleController>(GetComponent<UI_CircleController>());
    if (bUpdateColor)
        UpdateCircleColor(0);
    // The root canvas is looked up when first needed (MainCanvas): a bar made from its template
    // before it is placed under a canvas still finds the right one.
    _mBarInitialScale = transform().localScale();
}

engine::SceneObject* UI_BarController::MainCanvas() {
    // Looked up again if the canvas found before has been destroyed, as its reference then reads
    // null.
    if (!mCanvas)
        mCanvas = engine::Ref<engine::SceneObject>(RootCanvasOf(gameObject()));
    return mCanvas.Get();
}

// Does not activate the object or set OnCompleted; both are left to the caller. The text,
// visibility and sprite callbacks are already called here, so they must be ready to run.
void UI_BarController::SetData(CircularBarData data) {
    _data = std::move(data);
    // A destroyed target and one that was not given both read as null later; this flag tells them
    // apart for TargetGone.
    _hadTarget = static_cast<bool>(_data.TargetPosition);
    _updateRateTimer = 0;
    _running = true;
    if (auto* label = showText.Get()) {
        if (engine::Transform* bubble = label->transform().parent())
            bubble->gameObject().SetActive(_data.showTextBubble);
    }
    UpdateText();
    ResetSlider(_data.EndsOnZero, false);
    // Coloured for where it starts, so a bar counting down does not show the empty colour until
    // its first poll.
    UpdateCircleColor(_data.EndsOnZero ? 1.0f : 0.0f);
    if (auto* target = _data.TargetPosition.Get())
        SetPositionInCanvas(target->transform().position(), offset);
    SetVisible(_data.IsVisible ? _data.IsVisible() : true);
    UpdateSprites();
}

void UI_BarController::Update() {
    if (!_running)
        return;
    // Tested ahead of the timer, so a lost target ends the bar without waiting for the next poll.
    if (TargetGone()) {
        TurnOff();
        return;
    }
    // With UpdateRate 0.5 and frames of 0.2 s the timer reads 0.2, 0.4, 0.6 and the third frame
    // polls. It then restarts from 0, dropping the extra 0.1. A rate of 0 polls on each Update.
    _updateRateTimer += world().time.deltaTime();
    if (_updateRateTimer < _data.UpdateRate)
        return;
    UpdateText();
    const float value = _data.Progress ? _data.Progress() : std::nanf("");
    _updateRateTimer = 0;
    // A value that is not a number never reaches either end: the bar ends instead.
    if (std::isnan(value)) {
        TurnOff();
        return;
    }
    UpdateSliderValue(value);
    UpdateCircleColor(value);
    SetVisible(_data.IsVisible ? _data.IsVisible() : true);
    // Tested after drawing, so the final value reaches the ring first. Counting down, 0.02 goes on
    // and -0.01 ends the bar; counting up, 1 ends it.
    if (_data.EndsOnZero ? value <= 0 : value >= 1)
        TurnOff();
}

void UI_BarController::LateUpdate() {
    if (!_running)
        return;
    // A bar without a target stays where it is.
    if (auto* target = _data.TargetPosition.Get())
        SetPositionInCanvas(target->transform().position(), offset);
}

bool UI_BarController::TargetGone() const {
    return _hadTarget && !_data.TargetPosition;
}

void UI_BarController::SetPositionInCanvas(engine::Vec3 targetPos, engine::Vec2 off) {
    PlaceOverWorldPoint(gameObject().rectTransform(), targetPos + engine::Vec3{off.x, off.y, 0},
                        TargetCamera(), MainCanvas());
}

void UI_BarController::UpdateSliderValue(float value) {
    if (auto* circle = circleController.Get())
        circle->UpdateSliderValue(value, false);
}

void UI_BarController::ResetSlider(bool endsOnZero, bool shouldTween) {
    if (auto* circle = circleController.Get())
        circle->ResetSlider(endsOnZero, shouldTween);
}

void UI_BarController::UpdateCircleColor(float value) {
    if (!bUpdateColor)
        return;
    if (auto* circle = circleController.Get())
        circle->UpdateCircleColorGradient(value);
}

void UI_BarController::UpdateText() {
    auto* label = showText.Get();
    if (label && _data.UpdateText)
        label->text = _data.UpdateText();
}

void UI_BarController::SetBarVisiblityState(bool visible) {
    if (visible)
        return;
    transform().SetLocalScale(_mBarInitialScale);
    gameObject().SetActive(false);
}

void UI_BarController::End(bool withCallback) {
    if (!_running)
        return;
    // Cleared before anything else, so a TurnOff made from the callback returns at once, and a
    // SetData made there can set it again without being undone.
    _running = false;
    // Back to the colour of the starting end: key 1 when counting down, 0 when counting up.
    if (bUpdateColor)
        UpdateCircleColor(_data.EndsOnZero ? 1.0f : 0.0f);
    SetBarVisiblityState(false);
    if (withCallback && OnCompleted) {
        // The callback may hand the bar out again (SetData), which sets a new one: run a copy.
        auto completed = OnCompleted;
        completed();
    }
}

void UI_BarController::TurnOff() {
    End(true);
}

void UI_BarController::TurnOffWithoutCallBack() {
    End(false);
}

void UI_BarController::UpdateSprites() {
    // Hidden first because an earlier use may have shown more icons. With four slots and two
    // sprites, slots 0 and 1 come back on; sprites beyond the last slot are dropped.
    for (auto& icon : radialSprites) {
        if (auto* s = icon.Get())
            s->gameObject().SetActive(false);
    }
    if (!_data.GetSprites)
        return;
    const auto sprites = _data.GetSprites();
    for (std::size_t i = 0; i < sprites.size() && i < radialSprites.size(); ++i) {
        if (auto* s = radialSprites[i].Get()) {
            s->SetSprite(sprites[i].Get());
            s->gameObject().SetActive(true);
        }
    }
}

void UI_BarController::UpdateSpritesState() {
    if (!_data.GetSpriteState)
        return;
    const auto states = _data.GetSpriteState();
    for (std::size_t i = 0; i < states.size() && i < radialSprites.size(); ++i) {
        // A false state leaves that icon's check mark as it is.
        if (states[i]) {
            if (auto* s = radialSprites[i].Get())
                s->EnableCheckMark();
        }
    }
}

// Changes the opacity and leaves the object active, so a hidden bar goes on polling and can show
// itself again or finish.
void UI_BarController::SetVisible(bool visible) {
    if (auto* group = canvasGroup.Get())
        group->alpha = visible ? 1.0f : 0.0f;
}

}  // namespace breakroom::game

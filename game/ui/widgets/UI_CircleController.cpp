/*
 * Writes a bar's fill and colour to its ring. Fill changes set the ring's progress at once, by
 * UpdateSliderValue or UpdateVal, and are not clamped here. The two colour operations first ask
 * MayColor, then write through OnUpdate.
 */
#include "game/ui/widgets/UI_CircleController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"

namespace breakroom::game {

void UI_CircleController::Awake() {
    if (!uiCircle)
        uiCircle = platform::engine::Ref<platform::ui::RingGraphic>(
            GetComponent<platform::ui::RingGraphic>());
    if (!uiCircle)
        world().log.Error("No Slider ({})", gameObject().Path());
    // Worked out once, here: colour calls made before Awake are refused, and a gradient changed
    // afterwards is not counted again.
    m_colorPopulated = uiCircle && ColourGradient.ColorKeys().size() > 1;
}

void UI_CircleController::SetTweenAnimationTime(float seconds) {
    // std::clamp would let a value that is not a number through, since its comparisons are false.
    if (std::isnan(seconds))
        return;
    f_valueTweenTime = std::clamp(seconds, kMinTweenTime, kMaxTweenTime);
}

void UI_CircleController::SetCircleSprite(platform::ui::Sprite* sprite) {
    if (auto* ring = uiCircle.Get())
        ring->sprite = platform::engine::Ref<platform::ui::Sprite>(sprite);
}

void UI_CircleController::ResetSlider(bool endsOnZero, bool shouldTween) {
    const float target = endsOnZero ? 1.0f : 0.0f;
    // Both branches set the fill immediately; the first skips the write when the ring already
    // holds the target.
    if (shouldTween)
        UpdateSliderValue(target, false);
    else
        UpdateVal(target);
}

void UI_CircleController::SetSliderMax() {
    UpdateSliderValue(1, false);
}

void UI_CircleController::UpdateSliderValue(float fill, bool shouldTween) {
    auto* ring = uiCircle.Get();
    if (!ring || shouldTween)
        return;
    if (ring->progress != fill)
        ring->progress = fill;
}

void UI_CircleController::UpdateVal(float fill) {
    if (auto* ring = uiCircle.Get())
        ring->progress = fill;
}

// The warning is logged on each refused call, so a bar that colours itself at every poll repeats
// it.
bool UI_CircleController::MayColor() {
    if (!m_colorPopulated) {
        world().log.Warning("The Color Will not be tweened because there is no Image ({})",
                            gameObject().Path());
        return false;
    }
    return !b_ShouldTweenColor;
}

// The key is the progress, so 0 takes the gradient's start and 1 its end.
void UI_CircleController::UpdateCircleColorGradient(float key) {
    if (MayColor())
        OnUpdate(ColourGradient.Evaluate(key));
}

void UI_CircleController::UpdateSliderColor(platform::engine::Color color) {
    if (MayColor())
        OnUpdate(color);
}

void UI_CircleController::OnUpdate(platform::engine::Color color) {
    if (auto* ring = uiCircle.Get())
        ring->progressColor = color;
}

float UI_CircleController::Fill() const {
    auto* ring = uiCircle.Get();
    return ring ? ring->progress : 0.0f;
}

}  // namespace breakroom::game

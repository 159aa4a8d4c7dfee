/*
 * Turns pointer positions and numbers set from code into one clamped value, and that value into
 * anchors. The setters, and a drag through SetNormalizedValue, end in Set, which clamps, stores,
 * redraws and then notifies. normalizedValue and LateUpdate clamp again because the value and its
 * bounds are public fields that can be written without a setter. The direction is split into an
 * axis and a reversed flag, so the same anchor code serves all four directions.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectUtility.h"

namespace breakroom::platform::ui {

using engine::RectTransform;
using engine::Vec2;

namespace {
RectTransform* RectOf(const engine::Ref<engine::SceneObject>& o) {
    engine::SceneObject* p = o.Get();
    return p ? p->rectTransform() : nullptr;
}
}  // namespace

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The lower bound wins when the two cross, as content may leave them.
    if (v > maxValue)
        v = maxValue;
    if (v < minValue)
        v = minValue;
    if (wholeNumbers)
        v = static_cast<float>(engine::math::RoundHalfToEven(v));
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // Compared before value is overwritten, so a set that clamps back to the current value runs no
    // listener. The visuals are redrawn either way, as the bounds or direction may have changed
    // since.
    const bool changed = clamped != value;
    value = clamped;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Equal bounds leave no range to take a share of, so the answer is fixed at 0.
    if (engine::math::Approximately(minValue, maxValue))
        return 0;
    return engine::math::InverseLerp(minValue, maxValue, ClampValue(value));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(engine::math::Lerp(minValue, maxValue, n));
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    // Anchors count from the left or bottom, so a reversed slider mirrors the share: 12.5 between
    // 10 and 20 gives n = 0.25 and at = 0.75, and the fill spans 0.75 to 1.
    const float at = reversed() ? 1 - n : n;
    const int a = axis();
    if (RectTransform* fill = RectOf(fillRect)) {
        Vec2 lo{0, 0}, hi{1, 1};
        Image* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            // A filled image gets the unmirrored share and keeps its anchors across the whole
            // track.
            image->fillAmount = n;
        } else if (reversed()) {
            (a == 0 ? lo.x : lo.y) = at;
        } else {
            (a == 0 ? hi.x : hi.y) = at;
        }
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = RectOf(handleRect)) {
        Vec2 lo{0, 0}, hi{1, 1};
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    DragTo(event);
}

void Slider::DragTo(const PointerEventData& event) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    // The track is the handle's parent, else the fill's, else the slider itself.
    const RectTransform* track = gameObject().rectTransform();
    for (RectTransform* part : {RectOf(handleRect), RectOf(fillRect)}) {
        if (part && part->parent() && part->parent()->AsRect()) {
            track = part->parent()->AsRect();
            break;
        }
    }
    Vec2 local;
    if (!track || !RectUtility::ScreenPointToLocalPointInRectangle(*track, event.position, local))
        return;
    const engine::Rect r = track->rect();
    const int a = axis();
    const float extent = a == 0 ? r.width : r.height;
    // The extent is the divisor below, so a collapsed track ignores the pointer.
    if (extent <= 0)
        return;
    // With r.x = -50, a width of 100 and local.x = -25, t is 0.25, which a reversed slider turns
    // into 0.75. Clamping holds a drag beyond the track at its end.
    float t = engine::math::Clamp01(a == 0 ? (local.x - r.x) / extent : (local.y - r.y) / extent);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    SetValueWithoutNotify(value);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Corrects a value or bounds written directly; no listener runs for it.
    value = ClampValue(value);
    UpdateVisuals();
}

}  // namespace breakroom::platform::ui

/*
 * Keeps an on/off state and mirrors it in the alpha of a graphic, 1 for on and 0 for off.
 */
#include "platform/ui/Toggle.h"

namespace breakroom::platform::ui {

void Toggle::SetIsOn(bool on) {
    if (isOn == on)
        return;
    isOn = on;
    ShowGraphic();
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
    if (isActiveAndEnabled() && IsInteractable())
        SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated here so that a direct write to isOn, which calls nothing, still reaches the
    // graphic.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        engine::Color t = g->tint();
        t.a = isOn ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

}  // namespace breakroom::platform::ui

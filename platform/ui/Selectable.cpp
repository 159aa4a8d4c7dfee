/*
 * Reduces the flag, the canvas groups and the press to one state and tints the target graphic by
 * it. Pointer events and LateUpdate all go through ApplyState, which touches the graphic only when
 * the state differs from the last one applied.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace breakroom::platform::ui {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Resolve(gameObject()).interactable;
}

SelectionState Selectable::currentState() const {
    // Disabled wins over a press still being held.
    if (!IsInteractable())
        return SelectionState::Disabled;
    return IsPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
    // A press on a control that is not interactable is not remembered.
    if (IsInteractable())
        _pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& /*event*/) {
    _pressed = false;
    ApplyState();
}

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Forces the tint to be set again, since OnDisable returned it to white.
    _hasApplied = false;
    ApplyState();
}

void Selectable::OnDisable() {
    _pressed = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == SelectionTransition::ColorTint)
        g->SetTint(engine::Color::White());
    _hasApplied = false;
}

void Selectable::ApplyState() {
    const SelectionState state = currentState();
    if (_hasApplied && state == _applied)
        return;
    _applied = state;
    _hasApplied = true;
    Graphic* g = targetGraphic.Get();
    if (!g || transition != SelectionTransition::ColorTint)
        return;
    engine::Color c = colors.normalColor;
    if (state == SelectionState::Pressed)
        c = colors.pressedColor;
    else if (state == SelectionState::Disabled)
        c = colors.disabledColor;
    g->SetTint(c * colors.colorMultiplier);
}

}  // namespace breakroom::platform::ui

#pragma once
// Selectable: the base of the controls a pointer works (button, toggle, slider). It owns the
// interactable flag, the graphic that shows the control's state, and the colours that graphic
// is tinted with in each state. A control is interactable when its own flag is set and every
// canvas group above it is interactable.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace breakroom::platform::ui {

struct ColorBlock {
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    engine::Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    engine::Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
};

enum class SelectionTransition { None, ColorTint };
enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public engine::Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Editor-set fields.
    bool interactable = true;
    // The graphic tinted by state; taken from the same object when unset.
    engine::Ref<Graphic> targetGraphic;
    SelectionTransition transition = SelectionTransition::ColorTint;
    ColorBlock colors;

    // Own flag and every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed && isActiveAndEnabled(); }
    SelectionState currentState() const;
    Graphic* image() const { return targetGraphic.Get(); }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The state follows the flag and the groups, which content and tweens change as plain
    // fields; checking once a frame catches every change.
    void LateUpdate() override { ApplyState(); }
    void ApplyState();

private:
    bool _pressed = false;
    SelectionState _applied = SelectionState::Normal;
    bool _hasApplied = false;
};

}  // namespace breakroom::platform::ui

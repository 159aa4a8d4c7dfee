#pragma once
// Toggle: an on/off control. A click while interactable flips it; every change of state made
// through SetIsOn (or a click) runs onValueChanged with the new state. The check-mark graphic
// shows while on.

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace breakroom::platform::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Editor-set fields. Writing isOn directly changes the state without notifying.
    bool isOn = true;
    engine::Ref<Graphic> graphic;
    engine::WiredEvent<bool> onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowGraphic();
};

}  // namespace breakroom::platform::ui

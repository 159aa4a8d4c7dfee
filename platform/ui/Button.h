#pragma once
// Button: a control that runs its click listeners when a press and release land on it while it
// is interactable. Listeners are added with onClick.Add (which returns a token for Remove) and
// all code-added ones go with onClick.RemoveAll; listeners wired by content stay. Changing the
// listeners during a click is safe (see Event.h).

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace breakroom::platform::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    engine::WiredEvent<> onClick;

    void OnPointerClick(PointerEventData& event) override;
    // Clicks as a tap would, when active and interactable; false otherwise.
    bool Press();
};

}  // namespace breakroom::platform::ui

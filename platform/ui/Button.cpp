/*
 * Turns pointer clicks and calls from code into onClick, both through the one gate in Press.
 */
#include "platform/ui/Button.h"

namespace breakroom::platform::ui {

void Button::OnPointerClick(PointerEventData& /*event*/) {
    Press();
}

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return false;
    onClick.Invoke();
    return true;
}

}  // namespace breakroom::platform::ui

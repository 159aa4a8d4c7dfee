/*
 * Enters hand-set sizes in the UI system's layout registry while enabled, serving as both size
 * element and ignorer.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/World.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

void LayoutElement::OnEnable() {
    world().Service<UISystem>().RegisterLayout(*this, this, nullptr, false, this);
}

void LayoutElement::OnDisable() {
    if (auto* ui = world().FindService<UISystem>())
        ui->UnregisterLayout(*this);
}

}  // namespace breakroom::platform::ui

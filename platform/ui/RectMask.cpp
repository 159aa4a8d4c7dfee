/*
 * Enters the mask with UISystem while it is enabled and withdraws it when disabled.
 */
#include "platform/ui/RectMask.h"

#include "platform/engine/World.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

void RectMask::OnEnable() {
    world().Service<UISystem>().Register(*this);
}

void RectMask::OnDisable() {
    // No service found means nothing to leave.
    if (auto* ui = world().FindService<UISystem>())
        ui->Unregister(*this);
}

}  // namespace breakroom::platform::ui

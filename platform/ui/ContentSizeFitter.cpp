/*
 * Sets an object's rectangle to the minimum or preferred layout size of its content, one axis at a
 * time, while enabled and registered with the UISystem.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/World.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

void ContentSizeFitter::OnEnable() {
    UISystem& ui = world().Service<UISystem>();
    ui.Register(*this);
    ui.RegisterLayout(*this, nullptr, this, true, nullptr);
}

void ContentSizeFitter::OnDisable() {
    // The lookup may give null, and then there is nothing to unregister from.
    if (auto* ui = world().FindService<UISystem>()) {
        ui->Unregister(*this);
        ui->UnregisterLayout(*this);
    }
}

void ContentSizeFitter::Fit(int axis) {
    engine::RectTransform* rt = gameObject().rectTransform();
    // Axis 0 is the width, 1 the height.
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained)
        return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace breakroom::platform::ui

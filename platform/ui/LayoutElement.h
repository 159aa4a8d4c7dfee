#pragma once
// LayoutElement: sizes set by hand for the layout group that places this object, overriding
// what its graphic or its own layout group would report (priority 1 over their 0). Negative
// sizes leave the choice to the others.

#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace breakroom::platform::ui {

class LayoutElement : public engine::Component, public ILayoutElement, public ILayoutIgnorer {
public:
    // Editor-set fields, canvas units.
    bool ignoreLayout = false;  // left out of the parent's layout group altogether
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;

    float LayoutMinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float LayoutPreferredSize(int axis) const override {
        return axis == 0 ? preferredWidth : preferredHeight;
    }
    float LayoutFlexibleSize(int axis) const override {
        return axis == 0 ? flexibleWidth : flexibleHeight;
    }
    int LayoutPriority() const override { return layoutPriority; }
    bool IgnoresLayout() const override { return ignoreLayout; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace breakroom::platform::ui

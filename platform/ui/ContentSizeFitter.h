#pragma once
// ContentSizeFitter: sizes its own object to what its content asks for (the layout sizes of the
// elements on the same object, typically a layout group or a text) on each axis it fits. The
// usual scroll-view content: a vertical group with a fitter that grows it to fit the rows.

#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace breakroom::platform::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public engine::Component, public ILayoutSelfController {
public:
    // Editor-set fields.
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace breakroom::platform::ui

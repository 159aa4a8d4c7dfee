#pragma once
// RectMask: clips everything below its object to its rectangle, for drawing and for input, so
// a scroll view's rows outside its viewport are neither seen nor tapped. The clip is the
// screen-aligned bounds of the rectangle (exact for unrotated interfaces); nested masks
// intersect.

#include "platform/engine/Component.h"

namespace breakroom::platform::ui {

class RectMask : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace breakroom::platform::ui

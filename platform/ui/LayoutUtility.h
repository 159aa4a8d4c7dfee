#pragma once
// The sizes an object asks of its layout group along an axis (0 = horizontal, 1 = vertical),
// combined from the enabled layout elements on it (those registered with the UI system): the
// highest priority with a size (>= 0) wins, the largest among equals. No opinion gives 0.

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace breakroom::platform::ui {

struct LayoutSizes {
    float min = 0;
    float preferred = 0;  // never below min
    float flexible = 0;
};

class LayoutUtility {
public:
    LayoutUtility() = delete;

    // The three sizes along an axis from one look at the object's components.
    static LayoutSizes GetSizes(const engine::RectTransform& rect, int axis);

    static float GetMinSize(const engine::RectTransform& rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const engine::RectTransform& rect, int axis);
    static float GetFlexibleSize(const engine::RectTransform& rect, int axis);
    // Whether an enabled element on the object asks to be left out of layout groups.
    static bool IgnoresLayout(const engine::SceneObject& object);
};

}  // namespace breakroom::platform::ui

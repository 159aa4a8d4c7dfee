#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/ui/LayoutInterfaces.h"

namespace breakroom::platform::ui {

namespace {

template <typename Get>
float LayoutProperty(const engine::RectTransform& rect, Get get) {
    float value = 0;
    int best = INT_MIN;
    for (const auto& c : rect.gameObject().components()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled())
            continue;
        const int priority = e->LayoutPriority();
        if (priority < best)
            continue;
        const float v = get(*e);
        if (v < 0)
            continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const engine::RectTransform& rect, int axis) {
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.LayoutMinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const engine::RectTransform& rect, int axis) {
    return std::max(GetMinSize(rect, axis), LayoutProperty(rect, [axis](const ILayoutElement& e) {
                        return e.LayoutPreferredSize(axis);
                    }));
}

float LayoutUtility::GetFlexibleSize(const engine::RectTransform& rect, int axis) {
    return LayoutProperty(rect,
                          [axis](const ILayoutElement& e) { return e.LayoutFlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const engine::SceneObject& object) {
    for (const auto& c : object.components()) {
        auto* i = dynamic_cast<const ILayoutIgnorer*>(c.get());
        if (i && c->isActiveAndEnabled() && i->IgnoresLayout())
            return true;
    }
    return false;
}

}  // namespace breakroom::platform::ui

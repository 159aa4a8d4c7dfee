/*
 * Combines the opinions of all layout elements on one object into the sizes its layout group uses.
 * Each lookup goes through Entry to the UI system's registry, and an object with no entry yields
 * zeros and is not ignored. GetSizes settles all three sizes in one walk with a Vote for each,
 * while the single getters apply the same rule through LayoutProperty.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/engine/World.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

namespace {

const UISystem::LayoutEntry* Entry(const engine::SceneObject& object) {
    const UISystem* ui = object.world().FindService<UISystem>();
    return ui ? ui->FindLayout(object) : nullptr;
}

template <typename Get>
float LayoutProperty(const engine::RectTransform& rect, Get get) {
    float value = 0;
    // The lowest possible start lets an element of any priority, even a negative one, replace the
    // default of 0.
    int best = INT_MIN;
    const UISystem::LayoutEntry* entry = Entry(rect.gameObject());
    for (int i = 0; entry && i < entry->count; ++i) {
        const ILayoutElement* e = entry->items[i].element;
        if (!e)
            continue;
        const int priority = e->LayoutPriority();
        if (priority < best)
            continue;
        const float v = get(*e);
        // A negative size is skipped before best is raised, so a high-priority element without an
        // opinion does not hide lower ones.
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

// Folds one element's opinion into a size: the highest priority with a size wins, the
// largest among equals.
struct Vote {
    float value = 0;
    int best = INT_MIN;
    void Add(float v, int priority) {
        // Votes of 80 at priority 0, -1 at priority 1 and 50 at priority 1 give 80, still 80, then
        // 50: priority beats size.
        if (priority < best || v < 0)
            return;
        value = priority > best ? v : std::max(value, v);
        best = priority;
    }
};

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const engine::RectTransform& rect, int axis) {
    // Separate votes let the minimum come from one component and the flexible size from another.
    Vote min, preferred, flexible;
    const UISystem::LayoutEntry* entry = Entry(rect.gameObject());
    for (int i = 0; entry && i < entry->count; ++i) {
        const ILayoutElement* e = entry->items[i].element;
        if (!e)
            continue;
        const int priority = e->LayoutPriority();
        min.Add(e->LayoutMinSize(axis), priority);
        preferred.Add(e->LayoutPreferredSize(axis), priority);
        flexible.Add(e->LayoutFlexibleSize(axis), priority);
    }
    // The two winners may come from different elements, so a preferred size of 30 under a minimum
    // of 50 is raised to 50.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

float LayoutUtility::GetMinSize(const engine::RectTransform& rect, int axis) {
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.LayoutMinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const engine::RectTransform& rect, int axis) {
    // This walks the elements twice, once per property; GetSizes gives the same result in one
    // walk.
    return std::max(GetMinSize(rect, axis), LayoutProperty(rect, [axis](const ILayoutElement& e) {
                        return e.LayoutPreferredSize(axis);
                    }));
}

float LayoutUtility::GetFlexibleSize(const engine::RectTransform& rect, int axis) {
    return LayoutProperty(rect,
                          [axis](const ILayoutElement& e) { return e.LayoutFlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const engine::SceneObject& object) {
    const UISystem::LayoutEntry* entry = Entry(object);
    for (int i = 0; entry && i < entry->count; ++i) {
        // One ignorer that says yes is enough; priorities play no part here.
        if (entry->items[i].ignorer && entry->items[i].ignorer->IgnoresLayout())
            return true;
    }
    return false;
}

}  // namespace breakroom::platform::ui

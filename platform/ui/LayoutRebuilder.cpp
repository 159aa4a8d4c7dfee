/*
 * Rebuilds a subtree's layout at once with two recursive walks per axis. Calculate visits children
 * before their parent so that each group can sum finished child sizes; Control visits the parent
 * first so that children work within a rectangle already set. Both walks depend on the UI system's
 * registry and end at an object without a matching participant.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

using engine::RectTransform;
using engine::SceneObject;

namespace {

using Entry = UISystem::LayoutEntry;

// Elements bottom-up: every element of the subtree under objects that have elements, each
// object's after its children's.
void Calculate(const UISystem& ui, SceneObject& node, int axis) {
    const Entry* e = ui.FindLayout(node);
    if (!e)
        return;
    // Without an element here the walk ends, even if objects further down have some.
    bool any = false;
    for (int i = 0; i < e->count && !any; ++i)
        any = e->items[i].element != nullptr;
    if (!any)
        return;
    for (SceneObject* child : node.children()) {
        if (child->activeSelf() && child->rectTransform())
            Calculate(ui, *child, axis);
    }
    // Children may have changed the registry; look the entry up again.
    e = ui.FindLayout(node);
    // The entry may be gone after the children ran, hence the null test in the loop condition.
    for (int i = 0; e && i < e->count; ++i) {
        if (ILayoutElement* el = e->items[i].element) {
            if (axis == 0)
                el->CalculateLayoutInputHorizontal();
            else
                el->CalculateLayoutInputVertical();
        }
    }
}

// Controllers top-down below objects that have controllers: self controllers first.
void Control(const UISystem& ui, SceneObject& node, int axis) {
    const Entry* e = ui.FindLayout(node);
    if (!e)
        return;
    bool any = false;
    // Pass 0 runs self controllers and pass 1 the rest, so a group places its children in a
    // rectangle its own fitter has already sized.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < e->count; ++i) {
            const UISystem::LayoutParticipant& p = e->items[i];
            if (!p.controller || p.selfController != (pass == 0))
                continue;
            any = true;
            if (axis == 0)
                p.controller->SetLayoutHorizontal();
            else
                p.controller->SetLayoutVertical();
        }
    }
    if (!any)
        return;
    for (SceneObject* child : node.children()) {
        if (child->activeSelf() && child->rectTransform())
            Control(ui, *child, axis);
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    SceneObject& node = root.gameObject();
    if (!node.activeInHierarchy())
        return;
    const UISystem& ui = node.world().Service<UISystem>();
    // Widths are calculated and set in full before heights are measured.
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(ui, node, axis);
        Control(ui, node, axis);
    }
}

}  // namespace breakroom::platform::ui

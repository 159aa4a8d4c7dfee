/*
 * Combines opacity and input rules by walking from an object towards its root and folding in the
 * enabled groups, until one ignores its parents. Groups join and leave the UI system's registry as
 * they are enabled and disabled, which lets Resolve pass quickly over objects without one.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/World.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

// The order of folding does not change the rules: 0.5 inside 0.5 gives 0.25, and a flag once false
// stays false.
void CanvasGroup::Apply(GroupState& state) const {
    state.alpha *= engine::math::Clamp01(alpha);
    state.interactable = state.interactable && interactable;
    state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts;
}

GroupState CanvasGroup::Resolve(const engine::SceneObject& object) {
    GroupState state;
    // Enabled groups are in the UI system's registry; asking it spares a look through every
    // component of every object above.
    const UISystem* ui = object.world().FindService<UISystem>();
    for (const engine::SceneObject* o = &object; o; o = o->parent()) {
        if (ui) {
            const UISystem::NodeEntry* e = ui->Find(*o);
            if (!e || e->groupCount == 0)
                continue;
            if (e->groupCount == 1 && e->group) {
                e->group->Apply(state);
                if (e->group->ignoreParentGroups)
                    break;
                continue;
            }
        }
        // With several groups on one object, all enabled ones apply before the walk stops, so
        // ignoreParentGroups shuts out only the objects above.
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled())
                continue;
            g->Apply(state);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return state;
}

void CanvasGroup::OnEnable() {
    world().Service<UISystem>().Register(*this);
}

void CanvasGroup::OnDisable() {
    if (auto* ui = world().FindService<UISystem>())
        ui->Unregister(*this);
}

}  // namespace breakroom::platform::ui

#pragma once
// Trigger: a component that, when it fires, runs its runnables (action lists, condition
// branches) in order for a target. Trigger kinds derive from it and decide when to fire (a
// named event, a collision, a button...), and register by class name in the KindRegistry.

#include <vector>

#include "platform/engine/Object.h"
#include "platform/vscript/Runnable.h"

namespace breakroom::platform::vscript {

class Trigger : public engine::Component {
public:
    std::vector<engine::Ref<Runnable>> actions;

    // Fires: runs every runnable that is still there, in order, for the target.
    void Execute(engine::SceneObject* target) {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (Runnable* r = actions[i].Get())
                r->Execute(target);
        }
    }
};

}  // namespace breakroom::platform::vscript

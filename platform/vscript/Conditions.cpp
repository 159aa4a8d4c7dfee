/*
 * Picks at most one runnable for a target and executes it at once.
 */
#include "platform/vscript/Conditions.h"

#include <exception>

#include "platform/engine/World.h"

namespace breakroom::platform::vscript {

void Conditions::Execute(engine::SceneObject* target) {
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        bool holds = false;
        // Covers only the check: an exception from the actions passes to the caller.
        try {
            holds = clauses[i].conditions.Check(target);
        } catch (const std::exception& e) {
            world().log.Error("Conditions on '{}': clause {} failed: {}", gameObject().Path(), i,
                              e.what());
            return;
        }
        if (holds) {
            if (Runnable* r = clauses[i].actions.Get())
                r->Execute(target);
            // Ends the search even when the clause has no actions, leaving the defaults unused.
            return;
        }
    }
    if (Runnable* r = defaultActions.Get())
        r->Execute(target);
}

}  // namespace breakroom::platform::vscript

/*
 * Two actions that finish within the call and return true even when there is no world or object to
 * act on.
 */
#include "platform/vscript/GeneralActions.h"

#include "platform/engine/World.h"

namespace breakroom::platform::vscript {

bool ActionLogMessage::InstantExecute(engine::SceneObject* target, ActionList&, int) {
    if (engine::World* w = engine::World::Current())
        w->log.Info("{}{}", target ? target->name() + ": " : std::string(), message);
    return true;
}

bool ActionSetObjectActive::InstantExecute(engine::SceneObject*, ActionList&, int) {
    if (engine::SceneObject* o = object.Get())
        o->SetActive(active);
    return true;
}

}  // namespace breakroom::platform::vscript

/*
 * Reads an event name from a variable at run time and dispatches it on the bus of the list's
 * world.
 */
#include "game/scripting/ActionDispatchEventGlobalVariable.h"

#include "platform/vscript/ActionList.h"
#include "platform/vscript/EventBus.h"

namespace breakroom::game {

bool ActionDispatchEventGlobalVariable::InstantExecute(platform::engine::SceneObject* target,
                                                       platform::vscript::ActionList& actions,
                                                       int) {
    // Read afresh on each run, so changing the variable changes which event the next run
    // dispatches.
    const std::string name = eventName.Get(target).ToText();
    platform::vscript::EventBus::Of(actions.world()).Dispatch(name, target);
    return true;
}

}  // namespace breakroom::game

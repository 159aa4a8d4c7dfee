/*
 * Dispatches a name fixed in the action's own field. The bus is found through the world of the
 * running list, while the target is just passed along as the invoker.
 */
#include "game/scripting/ActionDispatchEvent.h"

#include "platform/vscript/ActionList.h"
#include "platform/vscript/EventBus.h"

namespace breakroom::game {

bool ActionDispatchEvent::InstantExecute(platform::engine::SceneObject* target,
                                         platform::vscript::ActionList& actions, int) {
    platform::vscript::EventBus::Of(actions.world()).Dispatch(eventName, target);
    return true;
}

}  // namespace breakroom::game

/*
 * Runs the wired calls before returning true; target, list and index go unused.
 */
#include "game/scripting/ActionCall.h"

namespace breakroom::game {

bool ActionCall::InstantExecute(platform::engine::SceneObject*, platform::vscript::ActionList&,
                                int) {
    calls.Invoke();
    return true;
}

}  // namespace breakroom::game

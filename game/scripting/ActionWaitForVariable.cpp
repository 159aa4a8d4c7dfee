/*
 * Reads the wait length from a variable once and hands an absolute stop time to WaitPast.
 */
#include "game/scripting/ActionWaitForVariable.h"

namespace breakroom::game {

platform::vscript::ActionStep ActionWaitForVariable::Execute(platform::engine::SceneObject* target,
                                                             platform::vscript::ActionList& actions,
                                                             int) {
    forceStop = false;
    platform::engine::World& world = actions.world();
    // Changing the variable during the wait has no effect, since the sum is already fixed.
    const float stopTime = world.time.time() + variable.GetNumber(target);
    return WaitPast(world, stopTime);
}

}  // namespace breakroom::game

/*
 * Turns a random length into an absolute stop time and leaves the waiting to WaitPast.
 */
#include "game/scripting/ActionRandomWait.h"

namespace breakroom::game {

platform::vscript::ActionStep ActionRandomWait::Execute(platform::engine::SceneObject*,
                                                        platform::vscript::ActionList& actions,
                                                        int) {
    // Reset on each run, so a true left from an earlier run does not carry over.
    forceStop = false;
    platform::engine::World& world = actions.world();
    const float stopTime = world.time.time() + world.random.Range(waitTimeMin, waitTimeMax);
    return WaitPast(world, stopTime);
}

}  // namespace breakroom::game

#include "game/scripting/TimedWait.h"

namespace breakroom::game {

platform::vscript::ActionStep TimedWait::WaitPast(platform::engine::World& world, float stopTime) {
    forceStop = false;
    // Scaled time stands still at time scale 0, so the wait does too; the stop flag still
    // ends it at the next check.
    do {
        co_await platform::engine::WaitFrame{};
    } while (!forceStop && !(world.time.time() > stopTime));
    co_yield 0;
}

}  // namespace breakroom::game

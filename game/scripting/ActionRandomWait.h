#pragma once
// Waits a uniformly random number of seconds of scaled game time between `waitTimeMin` and
// `waitTimeMax` (both included), drawn from the world's random numbers when the wait starts.

#include "game/scripting/TimedWait.h"

namespace breakroom::game {

class ActionRandomWait : public TimedWait {
public:
    float waitTimeMin = 0.1f;  // seconds
    float waitTimeMax = 1.5f;  // seconds

    platform::vscript::ActionStep Execute(platform::engine::SceneObject* target,
                                          platform::vscript::ActionList& actions,
                                          int index) override;
};

}  // namespace breakroom::game

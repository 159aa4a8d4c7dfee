#pragma once
// The shared part of the game's timed waits (ActionWaitScalable, ActionWaitForVariable,
// ActionRandomWait): a step across frames that waits on scaled game time, checking once per
// frame from the next frame on, until that time is strictly past the stop time or the wait is
// stopped, then hands back the jump offset 0. The stop flag lives on the action, so one
// action runs one wait at a time.

#include "platform/vscript/Action.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {

class TimedWait : public platform::vscript::Action {
public:
    // Run state: set by Stop(), cleared when a wait begins.
    bool forceStop = false;

    bool InstantExecute(platform::engine::SceneObject*, platform::vscript::ActionList&,
                        int) override {
        return false;
    }
    void Stop() override { forceStop = true; }

protected:
    // Waits until the world's scaled time (World::time.time()) is past `stopTime`, seconds.
    platform::vscript::ActionStep WaitPast(platform::engine::World& world, float stopTime);
};

}  // namespace breakroom::game

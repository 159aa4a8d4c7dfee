#pragma once
// Waits until the end of the current frame, then until the end of the following one; the
// list then goes on with the next action.

#include "platform/vscript/Action.h"

namespace breakroom::game {

class ActionWaitForNextFrame : public platform::vscript::Action {
public:
    platform::vscript::ActionStep Execute(platform::engine::SceneObject* target,
                                          platform::vscript::ActionList& actions,
                                          int index) override;
};

}  // namespace breakroom::game

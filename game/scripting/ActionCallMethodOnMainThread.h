#pragma once
// Invokes the editor-wired `callMethods` (every listener, in the order content lists them),
// then goes on.

#include "platform/engine/Event.h"
#include "platform/vscript/Action.h"

namespace breakroom::game {

class ActionCallMethodOnMainThread : public platform::vscript::Action {
public:
    platform::engine::WiredEvent<> callMethods;

    bool InstantExecute(platform::engine::SceneObject*, platform::vscript::ActionList&,
                        int) override {
        callMethods.Invoke();
        return true;
    }
};

}  // namespace breakroom::game

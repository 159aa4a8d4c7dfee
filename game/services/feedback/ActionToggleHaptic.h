#pragma once
// A scripting action that switches the haptics on or off from a bool variable. Instant. A
// variable that holds something other than a bool fails the action (an invalid-cast error).

#include "platform/vscript/Action.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ActionToggleHaptic : public platform::vscript::Action {
public:
    // Read without a target: a global variable, or a local one on the object it names.
    platform::vscript::VariableReference toggleHaptic;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game

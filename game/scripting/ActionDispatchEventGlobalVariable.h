#pragma once
// Dispatches the event named by the text form of the value in `eventName` (resolved against
// the target) on the named-event bus, with the target as the invoker.

#include "platform/vscript/Action.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ActionDispatchEventGlobalVariable : public platform::vscript::Action {
public:
    platform::vscript::VariableReference eventName;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game

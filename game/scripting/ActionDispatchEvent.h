#pragma once
// Dispatches `eventName` on the named-event bus with the target as the invoker.

#include <string>

#include "platform/vscript/Action.h"

namespace breakroom::game {

class ActionDispatchEvent : public platform::vscript::Action {
public:
    std::string eventName = "my-event";

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game

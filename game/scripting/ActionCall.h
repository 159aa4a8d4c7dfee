#pragma once
// Makes the wired calls of `calls` (operations of components in the same file), in order, and
// goes on at once: the bridge from an action list to any operation content can call, such as
// a minigame's Win or a competitor's RunDodge.

#include "platform/engine/Event.h"
#include "platform/vscript/Action.h"

namespace breakroom::game {

class ActionCall : public platform::vscript::Action {
public:
    platform::engine::WiredEvent<> calls;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game

#pragma once
// Actions any content can use: write a message to the log, show or hide an object.

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/vscript/Action.h"

namespace breakroom::platform::vscript {

// Writes `message` to the log, after the target's name when there is one.
class ActionLogMessage : public Action {
public:
    std::string message;
    bool InstantExecute(engine::SceneObject* target, ActionList& actions, int index) override;
};

// Activates or deactivates `object`.
class ActionSetObjectActive : public Action {
public:
    engine::Ref<engine::SceneObject> object;
    bool active = true;
    bool InstantExecute(engine::SceneObject* target, ActionList& actions, int index) override;
};

}  // namespace breakroom::platform::vscript

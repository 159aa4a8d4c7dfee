#pragma once
// A scripting action that gives a character a drawn name and a name tag on its head bone
// (PlayerIdentities::SetIdentity). Instant: the list goes on at once.

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/Property.h"

namespace breakroom::game {

class ActionSetIdentity : public platform::vscript::Action {
public:
    // The character; when empty, the object the list runs for.
    platform::engine::Ref<platform::engine::SceneObject> target;
    platform::vscript::BoolProperty isPlayer = false;
    // Read, but it does not change the result.
    platform::vscript::BoolProperty changeModel = false;

    // Throws ScriptError (MissingReference) when there is no character.
    bool InstantExecute(platform::engine::SceneObject* invoker,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game

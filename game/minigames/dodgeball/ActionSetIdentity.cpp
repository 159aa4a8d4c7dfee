/*
 * Picks the character, the set target or else the invoker, and hands it to PlayerIdentities to be
 * named.
 */
#include "game/minigames/dodgeball/ActionSetIdentity.h"

#include "game/minigames/dodgeball/PlayerIdentities.h"
#include "platform/vscript/ScriptError.h"

namespace breakroom::game {

bool ActionSetIdentity::InstantExecute(platform::engine::SceneObject* invoker,
                                       platform::vscript::ActionList& /*actions*/, int /*index*/) {
    platform::engine::SceneObject* character = target ? target.Get() : invoker;
    if (!character) {
        throw platform::vscript::ScriptError::MissingReference(
            "ActionSetIdentity has no character to name");
    }
    // Both properties are evaluated for the invoker, even when `target` names a different
    // character.
    const bool player = isPlayer.Get(invoker);
    const bool model = changeModel.Get(invoker);
    PlayerIdentities::SetIdentity(*character, player, model);
    return true;
}

}  // namespace breakroom::game

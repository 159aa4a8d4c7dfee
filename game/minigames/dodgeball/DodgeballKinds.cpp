/*
 * Binds two string names to the dodgeball's scripting classes in the registry it is given, so each
 * world needs its own call.
 */
#include "game/minigames/dodgeball/DodgeballKinds.h"

#include "game/minigames/dodgeball/ActionSetIdentity.h"
#include "game/minigames/dodgeball/ConditionIsNotMaxLevel.h"

namespace breakroom::game {

void RegisterDodgeballKinds(platform::vscript::KindRegistry& registry) {
    registry.Register<ConditionIsNotMaxLevel>("ConditionIsNotMaxLevel");
    registry.Register<ActionSetIdentity>("ActionSetIdentity");
}

}  // namespace breakroom::game

#pragma once
// The dodgeball's kinds as content names them: the competitors and their throwers, the ball,
// the screens, the match manager, the level and enemy tables, the player identities, and the
// dodgeball's scripting kinds.

#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterDodgeballContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

#pragma once
// Staple Stack's kinds as content names them: the game and its bot.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterStapleStackContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

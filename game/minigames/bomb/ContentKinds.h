#pragma once
// The bomb minigame's kinds as content names them: the defusing sequence and its row of step
// pictures, the bomb's parts and the taps that work them, the minigame's rules and its bot.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterBombContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

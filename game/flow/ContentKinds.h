#pragma once
// Registers the game-flow kinds content may name (the managers, the minigame catalogue, the
// minigame logic and spawner, timers and helpers) with the world's content registry.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterFlowContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

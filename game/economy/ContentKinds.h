#pragma once
// Registers the economy's kinds content may name (the cash owner, the cash counter and the
// currency actions) with the world's content registry and scripting registry.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterEconomyContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

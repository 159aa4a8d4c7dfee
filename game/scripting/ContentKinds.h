#pragma once
// Registers the game's scripting kinds (flow actions, variable arithmetic and conditions, the
// named-event trigger) with the world's scripting registry and content registry, so that
// content files can name them and set their fields.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterScriptingContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

#pragma once
// Registers the game-flow kinds content may name (the managers, the minigame catalogue, the
// minigame logic and spawner, timers and helpers) with the world's content registry.

#include "game/flow/TemplateReference.h"
#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"

namespace breakroom::game {

// A template named in a field of another module's kind.
void Describe(platform::content::TypeBuilder<TemplateReference>& b);

void RegisterFlowContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

#pragma once
// Registers the game's scripting kinds (flow actions, variable arithmetic and conditions, the
// named-event trigger) with the world's scripting registry and content registry, so that
// content files can name them and set their fields.

#include "game/scripting/FloatReference.h"
#include "game/scripting/IntReference.h"
#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"

namespace breakroom::game {

// Tuning numbers in other modules' kinds: {"constantValue": n}, or {"useConstant": false,
// "variable": the name of a shared variable asset}.
void Describe(platform::content::TypeBuilder<FloatReference>& b);
void Describe(platform::content::TypeBuilder<IntReference>& b);

void RegisterScriptingContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

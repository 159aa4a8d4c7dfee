#pragma once
// Registers the game's scripting kinds (flow actions, variable arithmetic and conditions, the
// named-event trigger) in a world's kind registry, under their class names, so content can
// name them. The host calls it once per world at start-up.

#include "platform/vscript/KindRegistry.h"

namespace breakroom::game {

void RegisterScriptingKinds(platform::vscript::KindRegistry& registry);

}  // namespace breakroom::game

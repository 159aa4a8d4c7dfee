#pragma once
// Registers the dodgeball's scripting kinds (ConditionIsNotMaxLevel, ActionSetIdentity) in a
// world's kind registry under their class names. The host calls it once per world at start-up.

#include "platform/vscript/KindRegistry.h"

namespace breakroom::game {

void RegisterDodgeballKinds(platform::vscript::KindRegistry& registry);

}  // namespace breakroom::game

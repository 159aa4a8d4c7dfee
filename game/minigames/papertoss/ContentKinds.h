#pragma once
// The Paper Toss kinds as content names them.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterPaperTossContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

#pragma once
// The gadgets as content names them.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterGadgetsContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

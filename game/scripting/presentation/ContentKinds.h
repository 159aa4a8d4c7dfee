#pragma once
// Registers the presentation actions for content (RegisterPresentationContentKinds).

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterPresentationContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

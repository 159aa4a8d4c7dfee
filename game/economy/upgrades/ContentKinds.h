#pragma once
// The upgrades' content kinds: the data asset and its records, the manager, the shop's rows,
// window and helpers, and the controller driving upgrade amounts into fields.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterUpgradesContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

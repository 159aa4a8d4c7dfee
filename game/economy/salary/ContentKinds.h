#pragma once
// Registers the salary screen's kinds content may name (the payout controller, the reward
// window, the payday and their scripting actions).

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterSalaryContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

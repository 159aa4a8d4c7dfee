#pragma once
// Registers the ad offers content may name: ButtonOpenPopupUIFreeCoins.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterAdOffersContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

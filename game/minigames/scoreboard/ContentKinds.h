#pragma once
// The score board's kinds as content names them: the manager and its boards, the opponents'
// names, and the Staple Stack minigame that ranks the player on a board.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterScoreBoardContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

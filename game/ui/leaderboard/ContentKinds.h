#pragma once
// The leaderboard ladder's content kinds: WindowLeaderBoard, ReorderableLeaderboard,
// ReorderableLeaderBoardItem and the autoplay's LeaderboardBot.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterLeaderboardContentKinds(platform::engine::World& world);

}  // namespace breakroom::game

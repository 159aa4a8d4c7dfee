#pragma once
// PlayerIdentity: a display name a character can carry in the dodgeball match and on the
// leaderboard.

#include <string>

namespace breakroom::game {

struct PlayerIdentity {
    std::string playerName;
};

}  // namespace breakroom::game

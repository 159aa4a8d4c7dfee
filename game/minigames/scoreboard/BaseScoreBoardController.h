#pragma once
// BaseScoreBoardController: the base of a minigame's controller that enters the player and its
// computer opponents on the scene's score board. Derived controllers call (or override) the
// two entries and then Rank their competitors as they score.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

class BaseScoreBoardController : public platform::engine::Component {
public:
    std::string playerName;
    platform::engine::Color playerNameColor = platform::engine::Color::White();

    // A table for `totalPlayers` competitors, with the player in it.
    virtual void AddPlayerToScoreBoard(std::int32_t playerID, std::int32_t totalPlayers);
    // One opponent per id, in order, each with a colour and a name of its own slice of the names.
    virtual void AddEnemies(const std::vector<std::int32_t>& enemies);
};

}  // namespace breakroom::game

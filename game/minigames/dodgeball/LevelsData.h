#pragma once
// LevelsData: the dodgeball levels' tuning rows, a data asset made in the editor. The level in
// play is the global variable "level" (not the game's "CurrentLevel"), truncated toward zero;
// past the last tuned row a random row is used, so the match always has tuning.

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/minigames/dodgeball/LevelData.h"
#include "platform/engine/Resources.h"

namespace breakroom::game {

class LevelsData : public platform::engine::DataAsset {
public:
    // The name of the global variable holding the dodgeball level.
    static constexpr std::string_view kLevelVariable = "level";

    // One row per level, index 0 first.
    std::vector<LevelData> levels;

    // The global variable "level" of the current world, as a float truncated toward zero
    // (2.9 reads as 2); read afresh on every call. 0 when it is absent; a value that is not a
    // number, or lies outside the 32-bit range, reads as 0 with a warning in the log.
    std::int32_t CurrentLevel() const;
    std::int32_t LevelsCount() const { return static_cast<std::int32_t>(levels.size()); }

    // The row at CurrentLevel(); past the last row a uniformly random row (the world's Random).
    // A negative level, which has no row, gets row 0 with a warning; with no rows at all a
    // default row is returned and an error logged.
    LevelData GetCurrentLevelData() const;

private:
    bool SurpassedMaxLevel(std::int32_t level) const { return level > LevelsCount() - 1; }
};

}  // namespace breakroom::game

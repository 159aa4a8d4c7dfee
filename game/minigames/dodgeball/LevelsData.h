#pragma once
// LevelsData: the dodgeball levels' tuning rows, a data asset made in the editor. The level in
// play is the global variable "level" (not the game's "CurrentLevel"), truncated toward zero;
// row 0 is for `firstLevel` (the level the dodgeball unlocks at) and below, so the first
// matches are the easiest whatever level they come at; past the last tuned row a random row is
// used, so the match always has tuning.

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

    // One row per level, index 0 for `firstLevel`.
    std::vector<LevelData> levels;
    // The level that plays row 0; levels below it play row 0 too.
    std::int32_t firstLevel = 0;

    // The global variable "level" of the current world, as a float truncated toward zero
    // (2.9 reads as 2); read afresh on every call. 0 when it is absent; a value that is not a
    // number, or lies outside the 32-bit range, reads as 0 with a warning in the log.
    std::int32_t CurrentLevel() const;
    std::int32_t LevelsCount() const { return static_cast<std::int32_t>(levels.size()); }
    // The row index of CurrentLevel(): its distance from `firstLevel`, 0 below it.
    std::int32_t CurrentRow() const;

    // The row at CurrentRow(); past the last row a uniformly random row (the world's Random).
    // A negative level, which has no row, gets row 0 with a warning; with no rows at all a
    // default row is returned and an error logged.
    LevelData GetCurrentLevelData() const;

private:
    bool SurpassedMaxRow(std::int32_t row) const { return row > LevelsCount() - 1; }
};

}  // namespace breakroom::game

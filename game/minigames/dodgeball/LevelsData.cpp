/*
 * Turns the world's level variable into one row of tuning. CurrentLevel reads and truncates the
 * variable, CurrentRow makes it a non-negative row index, and GetCurrentLevelData chooses the row
 * or a fallback, so its caller gets a LevelData in every case. Nothing is cached between calls.
 */
#include "game/minigames/dodgeball/LevelsData.h"

#include <algorithm>
#include <limits>

#include "game/foundation/RandomSelection.h"
#include "platform/engine/World.h"
#include "platform/vscript/GlobalVariables.h"
#include "platform/vscript/Value.h"

namespace breakroom::game {

using platform::engine::World;
using platform::vscript::GlobalVariables;

std::int32_t LevelsData::CurrentLevel() const {
    World* world = World::Current();
    if (!world)
        return 0;
    const platform::vscript::Value& value = GlobalVariables::Of(*world).Get(kLevelVariable);
    std::optional<float> number = value.ConvertNumber();
    if (!number) {
        world->log.Warning(
            "LevelsData '{}': the global variable '{}' holds {} '{}', not a number; "
            "level 0 is used",
            name(), kLevelVariable, platform::vscript::ToString(value.type()), value.ToText());
        return 0;
    }
    std::optional<std::int32_t> level = platform::vscript::TruncateToInt32(*number);
    if (!level) {
        world->log.Warning(
            "LevelsData '{}': the global variable '{}' = {} is outside the int "
            "range; level 0 is used",
            name(), kLevelVariable, *number);
        return 0;
    }
    return *level;
}

LevelData LevelsData::GetCurrentLevelData() const {
    World* world = World::Current();
    if (levels.empty()) {
        if (world)
            world->log.Error("LevelsData '{}' has no level rows; default tuning is used", name());
        return {};
    }
    // The level is tested here, not the row, because CurrentRow hides the sign. With firstLevel 5,
    // levels 3 and -1 both come to row 0, but only -1 is warned about.
    const std::int32_t level = CurrentLevel();
    if (level < 0) {
        if (world) {
            world->log.Warning("LevelsData '{}': level {} has no row; row 0 is used", name(),
                               level);
        }
        return levels.front();
    }
    const std::int32_t row = CurrentRow();
    // With three rows, row 2 is the last tuned one and row 3 draws at random. CurrentRow is never
    // negative, so the cast below is in range.
    if (SurpassedMaxRow(row))
        return PickRandom(levels);
    return levels[static_cast<std::size_t>(row)];
}

std::int32_t LevelsData::CurrentRow() const {
    // Wide, so that a level near the int range cannot wrap below `firstLevel`.
    const std::int64_t row = static_cast<std::int64_t>(CurrentLevel()) - firstLevel;
    // Level 3 with firstLevel 5 gives -2, raised to 0. Level 2147483647 with firstLevel -1 gives
    // 2147483648, cut to 2147483647 so the narrowing keeps its value.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(row, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace breakroom::game

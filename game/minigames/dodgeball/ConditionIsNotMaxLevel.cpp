/*
 * Gates a script on the dodgeball level table, throwing instead of answering when no table is set.
 */
#include "game/minigames/dodgeball/ConditionIsNotMaxLevel.h"

#include "platform/vscript/ScriptError.h"

namespace breakroom::game {

bool ConditionIsNotMaxLevel::Check(platform::engine::SceneObject* /*target*/) {
    const LevelsData* data = levelsData.Get();
    if (!data) {
        throw platform::vscript::ScriptError::MissingReference(
            "ConditionIsNotMaxLevel has no levelsData");
    }
    // With 5 rows, row 4 gives true and row 5 gives false.
    return data->CurrentRow() < data->LevelsCount();
}

}  // namespace breakroom::game

#pragma once
// A scripting condition: whether a tuned dodgeball level remains, that is whether the current
// dodgeball level's row is below the number of rows of `levelsData`. The target is ignored.

#include "game/minigames/dodgeball/LevelsData.h"
#include "platform/engine/Object.h"
#include "platform/vscript/Condition.h"

namespace breakroom::game {

class ConditionIsNotMaxLevel : public platform::vscript::Condition {
public:
    platform::engine::Ref<LevelsData> levelsData;

    // Throws ScriptError (a missing reference, so the check fails with a log line) when
    // `levelsData` is not set.
    bool Check(platform::engine::SceneObject* target) override;
};

}  // namespace breakroom::game

/*
 * Draws one number per completed check and compares the chance with it.
 */
#include "game/scripting/ConditionVariableCompareRandom.h"

#include "platform/vscript/ScriptError.h"
#include "platform/vscript/ScriptWorld.h"

namespace breakroom::game {

bool ConditionVariableCompareRandom::Check(platform::engine::SceneObject* target) {
    platform::engine::World* world = platform::vscript::WorldOf(target);
    // The world comes from the target, so a target that yields none ends the check with an error
    // before any draw.
    if (!world)
        throw platform::vscript::ScriptError::MissingReference("no world to draw a number from");
    const float chance = numberProperty.Get(target);
    return chance > world->random.Value();
}

}  // namespace breakroom::game

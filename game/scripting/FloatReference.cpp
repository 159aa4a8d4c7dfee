/*
 * Resolves the reference in a fixed order: constant, then the asset's live value, then 0; the
 * error is logged only while a world is current.
 */
#include "game/scripting/FloatReference.h"

#include "platform/engine/World.h"

namespace breakroom::game {

float FloatReference::Value() const {
    if (useConstant)
        return constantValue;
    if (const FloatVariable* v = variable.Get())
        return v->Value;
    if (platform::engine::World* world = platform::engine::World::Current())
        world->log.Error("FloatReference reads a variable asset that is not set; 0 is used");
    return 0;
}

}  // namespace breakroom::game

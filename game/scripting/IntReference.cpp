/*
 * Answers with the constant if chosen, else the asset's current value, else 0, logging an error
 * when there is a current world to log to.
 */
#include "game/scripting/IntReference.h"

#include "platform/engine/World.h"

namespace breakroom::game {

std::int32_t IntReference::Value() const {
    if (useConstant)
        return constantValue;
    if (const IntVariable* v = variable.Get())
        return v->Value;
    if (platform::engine::World* world = platform::engine::World::Current())
        world->log.Error("IntReference reads a variable asset that is not set; 0 is used");
    return 0;
}

}  // namespace breakroom::game

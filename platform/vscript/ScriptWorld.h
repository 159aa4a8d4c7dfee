#pragma once
// The world a scripting step runs in: the target's, or, for a step resolved without a target,
// the world of this thread (World::Current). nullptr only when no world exists.

#include "platform/engine/World.h"

namespace breakroom::platform::vscript {

inline engine::World* WorldOf(const engine::SceneObject* target) {
    return target ? &target->world() : engine::World::Current();
}

}  // namespace breakroom::platform::vscript

/*
 * Finds the player by searching the world afresh on each call, and passes a missing hook on as a
 * null transform.
 */
#include "platform/character/PlayerHook.h"

#include "platform/engine/World.h"

namespace breakroom::platform::character {

PlayerHook* PlayerHook::Find(engine::World& world) {
    return world.FindFirstObjectByType<PlayerHook>();
}

engine::Transform* PlayerHook::PlayerTransform(engine::World& world) {
    PlayerHook* h = Find(world);
    return h ? &h->transform() : nullptr;
}

}  // namespace breakroom::platform::character

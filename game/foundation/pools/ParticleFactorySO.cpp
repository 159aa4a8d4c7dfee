/*
 * Builds a bare scene object in the world running on this thread, adds a particle system and
 * returns a reference to that component, not to the object.
 */
#include "game/foundation/pools/ParticleFactorySO.h"

#include "platform/engine/World.h"

namespace breakroom::game {

platform::engine::Ref<platform::particles::ParticleSystem> ParticleFactorySO::Create() {
    platform::engine::World* world = platform::engine::World::Current();
    if (!world)
        return {};
    auto& object = world->CreateObject("ParticleSystem");
    return platform::engine::Ref<platform::particles::ParticleSystem>(
        object.AddComponent<platform::particles::ParticleSystem>());
}

}  // namespace breakroom::game

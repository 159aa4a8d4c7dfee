#pragma once
// Makes the members of a ParticlePoolSO: a new scene object named "ParticleSystem" carrying a
// particle effect with its default settings.

#include "game/foundation/pools/FactorySO.h"
#include "platform/particles/ParticleSystem.h"

namespace breakroom::game {

class ParticleFactorySO
    : public FactorySO<platform::engine::Ref<platform::particles::ParticleSystem>> {
public:
    // An empty member when no world runs on this thread.
    platform::engine::Ref<platform::particles::ParticleSystem> Create() override;
};

}  // namespace breakroom::game

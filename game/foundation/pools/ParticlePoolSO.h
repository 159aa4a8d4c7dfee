#pragma once
// A pool asset of particle effects, made by a ParticleFactorySO.

#include "game/foundation/pools/ComponentPoolSO.h"
#include "game/foundation/pools/ParticleFactorySO.h"
#include "platform/particles/ParticleSystem.h"

namespace breakroom::game {

class ParticlePoolSO : public ComponentPoolSO<platform::particles::ParticleSystem> {
public:
    using FactoryType = FactorySO<platform::engine::Ref<platform::particles::ParticleSystem>>;

    platform::engine::Ref<ParticleFactorySO> _factory;

    FactoryType* Factory() const override { return _factory.Get(); }
    // Only a ParticleFactorySO is kept; any other factory leaves the pool with none.
    void SetFactory(FactoryType* factory) override {
        _factory =
            platform::engine::Ref<ParticleFactorySO>(dynamic_cast<ParticleFactorySO*>(factory));
    }
};

}  // namespace breakroom::game

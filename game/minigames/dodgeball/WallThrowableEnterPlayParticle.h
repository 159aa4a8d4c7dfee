#pragma once
// WallThrowableEnterPlayParticle: on a wall, plays a particle burst where a ball (an object
// tagged `ballTag`) strikes it.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics3d/ContactListener3D.h"

namespace breakroom::platform::particles {
class ParticleSystem;
}

namespace breakroom::game {

class WallThrowableEnterPlayParticle : public platform::engine::Component,
                                       public platform::physics3d::IContactListener3D {
public:
    std::string ballTag = "Ball";
    platform::engine::Ref<platform::particles::ParticleSystem> particle;

    // Puts this object on the layer named "Default" (for scene scripting).
    void setlayer();

    // Moves the particle system to the first contact point and plays it.
    void OnCollisionEnter(const platform::physics3d::Collision& collision) override;
};

}  // namespace breakroom::game

/*
 * Answers a tagged object's collision by moving one shared particle system to the point of contact
 * and playing it there.
 */
#include "game/minigames/dodgeball/WallThrowableEnterPlayParticle.h"

#include "platform/engine/SceneObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics3d/Collision.h"
#include "platform/physics3d/Layers.h"

namespace breakroom::game {

void WallThrowableEnterPlayParticle::setlayer() {
    gameObject().SetLayer(platform::physics3d::NameToLayer("Default"));
}

void WallThrowableEnterPlayParticle::OnCollisionEnter(
    const platform::physics3d::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(ballTag))
        return;
    auto* system = particle.Get();
    // GetContact(0) needs at least one contact.
    if (!system || collision.contactCount() == 0)
        return;
    // Move first, so the burst starts at this hit and not at the last one.
    system->transform().SetPosition(collision.GetContact(0).point);
    system->Play();
}

}  // namespace breakroom::game

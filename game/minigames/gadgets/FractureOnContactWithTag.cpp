/*
 * Screens collisions by tag before the base class's impact handling: a match on either the object
 * hit or the collider's own object returns early, so HandleImpact never runs.
 */
#include "game/minigames/gadgets/FractureOnContactWithTag.h"

#include "platform/physics3d/Collider.h"

namespace breakroom::game {

void FractureOnContactWithTag::OnCollisionEnter(const platform::physics3d::Collision& collision) {
    const bool tagged =
        (collision.gameObject && collision.gameObject->CompareTag(targetTag)) ||
        (collision.collider && collision.collider->gameObject().CompareTag(targetTag));
    if (tagged)
        return;
    HandleImpact(collision);
}

}  // namespace breakroom::game

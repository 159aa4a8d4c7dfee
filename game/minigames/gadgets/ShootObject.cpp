/*
 * Turns a release into a pooled spawn, looking the spawner up on each throw instead of keeping a
 * pointer to it.
 */
#include "game/minigames/gadgets/ShootObject.h"

#include "game/minigames/gadgets/ObjectSpawner.h"
#include "platform/engine/World.h"

namespace breakroom::game {

void ShootObject::ThrowObject(PositionDirection positionDirection) {
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    if (!spawner) {
        world().log.Warning(
            "ShootObject on '{}': no ObjectSpawner in the scene; nothing is "
            "thrown",
            gameObject().Path());
        return;
    }
    // An empty or unknown queue gives nullptr, so only throws that really got an object are
    // counted.
    if (spawner->SpawnItem(kItemName, true, positionDirection.position,
                           platform::engine::Quat::Identity(),
                           positionDirection.direction * velocityMultiplier))
        ++_throws;
}

}  // namespace breakroom::game

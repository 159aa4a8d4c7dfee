#include "game/minigames/gadgets/EnqueueWhenDisabled.h"

#include "game/minigames/gadgets/ObjectSpawner.h"
#include "platform/engine/World.h"

namespace breakroom::game {

void EnqueueWhenDisabled::OnDisable() {
    // The spawner that made the object holds it (it is found even while it wakes), else the
    // scene's.
    ObjectSpawner* spawner = gameObject().GetComponentInParent<ObjectSpawner>();
    if (!spawner)
        spawner = ObjectSpawner::Instance();
    if (spawner)
        spawner->Enqueue(itemName, gameObject());
}

}  // namespace breakroom::game

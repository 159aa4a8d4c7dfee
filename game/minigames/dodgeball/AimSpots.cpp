#include "game/minigames/dodgeball/AimSpots.h"

#include "platform/engine/World.h"

namespace breakroom::game {

void AimSpots::MoveToNextSpot() {
    const int n = static_cast<int>(spots.size());
    if (n == 0) {
        world().log.Warning("AimSpots '{}' has no spots", gameObject().Path());
        return;
    }
    int next = 0;
    if (n > 1) {
        // One of the other spots: draw among n - 1 and skip the current one.
        next = world().random.Range(0, _current >= 0 ? n - 1 : n);
        if (_current >= 0 && next >= _current)
            ++next;
    }
    _current = next;
    transform().SetPosition(spots[static_cast<std::size_t>(next)]);
}

}  // namespace breakroom::game

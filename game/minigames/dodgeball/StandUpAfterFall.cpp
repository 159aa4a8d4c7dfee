/*
 * Times a competitor's fall frame by frame and triggers its recovery.
 */
#include "game/minigames/dodgeball/StandUpAfterFall.h"

#include "game/minigames/dodgeball/BaseCompetitor.h"
#include "platform/engine/World.h"

namespace breakroom::game {

void StandUpAfterFall::Update() {
    BaseCompetitor* c = competitor.Get();
    if (!c || !c->IsAlive() || !c->IsFallen()) {
        _down = 0;
        return;
    }
    _down += world().time.deltaTime();
    // Time keeps adding up during the flash, so a long flash is followed by standing up at once.
    if (_down < standUpSeconds || c->IsFlashing())
        return;
    _down = 0;
    c->OnStandBackUp();
    onStoodUp.Invoke();
}

}  // namespace breakroom::game

/*
 * Keeps the count of a round's balls, left and in flight, and decides the round from it. Start
 * sets the difficulty from the level; BallThrown, BallScored and BallMissed then move the counts,
 * and Update writes off balls that take too long. Both outcomes go through Decide, after which the
 * three ball calls and Update do nothing.
 */
#include "game/minigames/papertoss/PaperTossGame.h"
#include "game/localization/LocalizationManager.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/minigames/gadgets/ContactGadgets.h"
#include "game/minigames/gadgets/MouseDragWithDirection.h"
#include "game/minigames/gadgets/ObjectSpawner.h"
#include "platform/engine/World.h"

namespace breakroom::game {

float PaperTossGame::BinXForLevel(int level) const {
    // With the defaults, level 3 gives 1.8 + 3 * 0.35 = 2.85, and from level 6 on (3.9) the cap of
    // 3.6 holds. Negative levels count as 0.
    return std::min(binMaxX, binX + binStep * static_cast<float>(std::max(0, level)));
}

float PaperTossGame::FanForceForLevel(int level) const {
    return std::min(fanMaxForce, fanForce + fanStep * static_cast<float>(std::max(0, level)));
}

void PaperTossGame::Start() {
    _level = std::max(0, LevelsManager::CurrentLevel());
    _left = std::max(0, balls);
    _started = true;
    if (platform::engine::SceneObject* b = bin.Get()) {
        platform::engine::Transform& t = b->transform();
        const platform::engine::Vec3 p = t.position();
        t.SetPosition({BinXForLevel(_level), p.y, p.z});
    } else {
        world().log.Warning("PaperTossGame on '{}': no bin to place", gameObject().Path());
    }
    if (BodyPusher2D* f = fan.Get()) {
        f->forceMagnitude = FanForceForLevel(_level);
    } else {
        world().log.Warning("PaperTossGame on '{}': no fan to tune", gameObject().Path());
    }
    if (!launcher)
        world().log.Warning("PaperTossGame on '{}': no launcher", gameObject().Path());
    Announce();
}

void PaperTossGame::Announce() {
    onBallsLeftText.Invoke(LocalizeFormat(ballsLeftText, {FormatArgument(_left)}));
}

void PaperTossGame::BallThrown() {
    if (decided() || _left <= 0)
        return;
    --_left;
    ++_inFlight;
    _lastThrow = world().time.time();
    Announce();
    // The last ball is gone but the round may still be open, so the launcher goes off here without
    // waiting for Decide.
    if (_left == 0) {
        if (MouseDragWithDirection* l = launcher.Get())
            l->SetEnabled(false);
    }
}

void PaperTossGame::BallScored() {
    if (decided())
        return;
    // Clamped so that a report arriving with no ball counted in flight cannot push the count below
    // zero.
    _inFlight = std::max(0, _inFlight - 1);
    Decide(true);
}

void PaperTossGame::BallMissed() {
    if (decided())
        return;
    ++_misses;
    _inFlight = std::max(0, _inFlight - 1);
    if (_left == 0 && _inFlight == 0)
        Decide(false);
}

void PaperTossGame::Update() {
    if (!_started || decided() || _inFlight == 0)
        return;
    // Measured from the latest throw, so throwing again extends the wait for balls already flying.
    if (world().time.time() - _lastThrow < resolveSeconds)
        return;
    // Stuck somewhere: the flying balls go back to the spawner, and count as missed.
    if (ObjectSpawner* s = spawner.Get()) {
        for (platform::engine::SceneObject* child : s->gameObject().children()) {
            if (child->activeSelf())
                child->SetActive(false);
        }
    }
    const int stuck = _inFlight;
    _inFlight = 0;
    _misses += stuck;
    if (_left == 0)
        Decide(false);
}

// The flag is set before the event is raised, so handlers see decided() as true and a ball
// reported from within them changes nothing.
void PaperTossGame::Decide(bool won) {
    (won ? _won : _lost) = true;
    if (MouseDragWithDirection* l = launcher.Get())
        l->SetEnabled(false);
    (won ? onWon : onLost).Invoke();
}

}  // namespace breakroom::game

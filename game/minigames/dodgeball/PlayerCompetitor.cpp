/*
 * Connects the player's side to its arrow thrower. Start subscribes to the thrower's aim and
 * release events and hands it this competitor, and StartThrower later opens it to input. OnFall
 * and Kill disable throwing, and the end of the hit flash enables it again.
 */
#include "game/minigames/dodgeball/PlayerCompetitor.h"

#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerIdentities.h"
#include "platform/character/Character.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::engine::Ref;

PlayerArrowThrower* PlayerCompetitor::ArrowThrower() const {
    // A missing thrower and one of another kind both give nullptr, so callers need a single check.
    return dynamic_cast<PlayerArrowThrower*>(thrower.Get());
}

void PlayerCompetitor::Start() {
    StartCompetitor();
    PlayerArrowThrower* arrow = ArrowThrower();
    if (!arrow) {
        world().log.Error("PlayerCompetitor '{}' needs a PlayerArrowThrower as its thrower",
                          gameObject().Path());
    } else if (!_hasAddedListeners) {
        // The thrower may outlive this competitor: the listeners check it is still there.
        Ref<PlayerCompetitor> self(this);
        arrow->onMouseDown.Add([self] {
            if (PlayerCompetitor* p = self.Get())
                p->OnAimStart();
        });
        arrow->onRelease.Add([self] {
            if (PlayerCompetitor* p = self.Get())
                p->OnReleased();
        });
        // Keeps the events from being wired twice, which would run each handler twice per press.
        _hasAddedListeners = true;
        arrow->ProvideCompetitor(this);
        arrow->ProvideIgnoreID(gameObject().GetInstanceID());
    }
    SetSelfIdentity(1);
}

void PlayerCompetitor::StartThrower() {
    if (PlayerArrowThrower* arrow = ArrowThrower())
        arrow->GameStart();
}

void PlayerCompetitor::SetThrowerObjectActive(bool active) {
    if (ThrowerBase* t = thrower.Get())
        t->gameObject().SetActive(active);
}

void PlayerCompetitor::OnFall() {
    BaseCompetitor::OnFall();
    SetThrowableEnabled(false);
    if (PlayerArrowThrower* arrow = ArrowThrower()) {
        // Both calls are needed: the first drops the finger so that lifting it throws nothing, the
        // second removes the arrow still on show.
        arrow->EnforceReleaseMouseInput();
        arrow->ResetRatioValue();
    }
}

void PlayerCompetitor::Kill() {
    BaseCompetitor::Kill();
    // Set after the base call, so whatever that leaves in the hit points is replaced by full
    // health.
    _hitPoints = maxHealth.Value();
    SetThrowableEnabled(false);
}

void PlayerCompetitor::HitEmissionTween(Callback /*callback*/) {
    // The callback given here undoes the SetThrowableEnabled(false) of OnFall; without it the
    // player could not throw after a hit.
    BaseCompetitor::HitEmissionTween(hitGraceTime.Value(), hitColorTweenLoops,
                                     [this] { SetThrowableEnabled(true); });
}

void PlayerCompetitor::ConfigureIdentity() {
    if (auto* character = ScriptedCharacter())
        PlayerIdentities::SetPlayerIdentityOnCharacter(character->gameObject());
}

}  // namespace breakroom::game

/*
 * Joins the computer opponent's brain, thrower and body. Start hands the thrower and character to
 * the brain and subscribes to its two events, so a throw cycle passes through OnAimStart and then
 * OnReleased, which begins the dodge cooldown. A fall puts the brain's object to sleep through
 * OnFall, and OnHitFlashEnded wakes it with the throw countdown ready to fire. The aiming, fallen
 * and cooldown flags together decide whether RunDodge may act.
 */
#include "game/minigames/dodgeball/EnemyCompetitor.h"

#include <algorithm>

#include "game/minigames/dodgeball/CharacterIdentity.h"
#include "game/minigames/dodgeball/EnemyBrain.h"
#include "game/minigames/dodgeball/EnemyThrower.h"
#include "game/minigames/dodgeball/PlayerIdentities.h"
#include "game/minigames/dodgeball/Throwable.h"
#include "platform/character/Character.h"
#include "platform/character/HandReachAction.h"
#include "platform/engine/World.h"
#include "platform/physics3d/PositionConstraint.h"

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::Vec2;

EnemyThrower* EnemyCompetitor::GetEnemyThrower() const {
    // The cast gives nullptr both for an unset thrower and for one of another kind, so callers
    // test a single case.
    return dynamic_cast<EnemyThrower*>(thrower.Get());
}

void EnemyCompetitor::Start() {
    _hitPoints = maxHealth.Value();
    _isAlive = true;
    EnemyBrain* b = brain.Get();
    if (!b) {
        world().log.Error("EnemyCompetitor '{}' has no brain", gameObject().Path());
    } else {
        // Remembered so that OnFall and OnHitFlashEnded can switch this object off and on.
        _brainObjectCache = &b->gameObject();
        if (EnemyThrower* t = GetEnemyThrower())
            b->ProvideThrower(t);
        else
            world().log.Error("EnemyCompetitor '{}' needs an EnemyThrower as its thrower",
                              gameObject().Path());
        if (auto* character = ScriptedCharacter())
            b->ProvideCharacterTransform(&character->transform());
        // The flag keeps a repeated Start from subscribing twice, which would run OnAimStart and
        // OnReleased twice per throw.
        if (!_hasAddedListeners) {
            // The brain may outlive this competitor: the listeners check it is still there.
            Ref<EnemyCompetitor> self(this);
            b->onHeldTimerStart.Add([self] {
                if (EnemyCompetitor* e = self.Get())
                    e->OnAimStart();
            });
            b->onThrown.Add([self] {
                if (EnemyCompetitor* e = self.Get())
                    e->OnReleased();
            });
            _hasAddedListeners = true;
        }
    }
    MakeHandArmCollidersTriggers(true);
    SetSelfIdentity(3);
}

void EnemyCompetitor::Update() {
    // Runs only while a cooldown is pending. The dodge flag starts false and is set here alone, so
    // RunDodge is refused until the cooldown after a first throw has run out.
    if (_teleportCooldownTimer > 0) {
        _teleportCooldownTimer -= world().time.deltaTime();
        if (_teleportCooldownTimer <= 0)
            _canTeleportDodgeChance = true;
    }
}

void EnemyCompetitor::ProvideThrowable(Throwable* ball) {
    ThrowerBase* t = thrower.Get();
    if (!t) {
        world().log.Error("EnemyCompetitor '{}' has no thrower to hold a ball",
                          gameObject().Path());
        return;
    }
    t->ProvideThrowable(ball);
    t->ProvideIgnoreID(gameObject().GetInstanceID());
}

// The thrower still receives its accuracy when there is no brain. Accuracy is a spread in degrees,
// so a larger value means wilder throws; 200 is held to 180 and -5 to 0.
void EnemyCompetitor::OverrideBrainAndThrowerValues(const LevelData& levelData) {
    const Vec2 throwRange{levelData.MinimumTimeForTeleport.Value(),
                          levelData.MaximumTimeForTeleport.Value()};
    const Vec2 heldRange{levelData.MinimumTimeHeld.Value(), levelData.MaximumTimeHeld.Value()};
    const float accuracy = levelData.EnemyAccuracy.Value();
    EnemyBrain* b = brain.Get();
    if (b)
        b->OverrideThrowAndHeldTimerValues(throwRange, heldRange);
    if (EnemyThrower* t = GetEnemyThrower())
        t->OverrideAngleOffset(std::clamp(accuracy, 0.0f, 180.0f));
    if (!b)
        return;
    // Has to follow the range override, because ResetTeleportTimer draws from the new range: with
    // limits of 1 and 2 the first rise comes 1 to 2 seconds later.
    if (levelData.GrabImmediately)
        b->SetThrowTimerToMinValue();
    else
        b->ResetTeleportTimer();
}

platform::engine::Transform* EnemyCompetitor::BallPositionConstraintTransform() const {
    auto* pin = positionConstraint.Get();
    return pin ? &pin->transform() : nullptr;
}

void EnemyCompetitor::ChangePositionConstraintSource(platform::engine::Transform& transform) {
    if (auto* pin = positionConstraint.Get())
        pin->SetSource(0, {&transform.gameObject(), 1});
}

void EnemyCompetitor::SetEnemyHands(SceneObject* left, SceneObject* right) {
    if (auto* l = leftHandAction.Get())
        l->SetTarget(left);
    if (auto* r = rightHandAction.Get())
        r->SetTarget(right);
}

void EnemyCompetitor::SetBrainActive(bool active) {
    if (EnemyBrain* b = brain.Get())
        b->gameObject().SetActive(active);
}

void EnemyCompetitor::ResetHeldTimer() {
    if (EnemyBrain* b = brain.Get())
        b->ResetHeldInHandTimer();
}

void EnemyCompetitor::RunDodge() {
    // Refusing while aiming matters because a second expiry of the throw countdown would draw the
    // running hold afresh and delay the throw.
    if (_isFallen || _isAiming || !_canTeleportDodgeChance)
        return;
    if (EnemyBrain* b = brain.Get())
        b->SetThrowTimerToMinValue();
}

void EnemyCompetitor::ResetRunDodgeTimer() {
    _canTeleportDodgeChance = false;
    _teleportCooldownTimer = teleportCooldownTime.Value();
}

// A knocked-out enemy ignores the brain's event entirely, the base class's handling included.
void EnemyCompetitor::OnAimStart() {
    if (!_isAlive)
        return;
    BaseCompetitor::OnAimStart();
    _isAiming = true;
}

void EnemyCompetitor::OnReleased() {
    if (!_isAlive)
        return;
    BaseCompetitor::OnReleased();
    _isAiming = false;
    ResetRunDodgeTimer();
}

// The brain's object goes to sleep, so neither countdown advances while the enemy is down. The
// outline is switched off here because the throw that would normally do so may not come.
void EnemyCompetitor::OnFall() {
    _isFallen = true;
    if (SceneObject* b = _brainObjectCache.Get())
        b->SetActive(false);
    _isAiming = false;
    if (EnemyThrower* t = GetEnemyThrower())
        t->TrySetHighlightMode(false);
    // A hold cut short by the fall is still marked active, so it gets a fresh duration instead of
    // its remainder.
    ResetHeldTimer();
}

void EnemyCompetitor::Kill() {
    BaseCompetitor::Kill();
    _hitPoints = maxHealth.Value();
    // This disables the component, while OnFall deactivates its object. Reactivating the object in
    // OnHitFlashEnded is therefore not enough to set the brain running again.
    if (EnemyBrain* b = brain.Get())
        b->SetEnabled(false);
}

void EnemyCompetitor::HitEmissionTween(Callback /*callback*/) {
    // The qualified name selects the base overload that takes a duration, a pulse count and a
    // callback. OnHitFlashEnded is passed in place of the caller's callback, which chains the
    // second flash to the first.
    BaseCompetitor::HitEmissionTween(hitGraceTime.Value(), hitColorTweenLoops,
                                     [this] { OnHitFlashEnded(); });
}

void EnemyCompetitor::OnHitFlashEnded() {
    if (SceneObject* b = _brainObjectCache.Get())
        b->SetActive(true);
    // The brain must fire anew because its own cycle stopped with the fall; on its next frame it
    // raises onHeldTimerStart and draws a new hold.
    if (EnemyBrain* b = brain.Get())
        b->SetThrowTimerToMinValue();
    // Set before the quick flash starts, since the brain is already awake and about to rise. The
    // empty callback ends the chain here.
    _isGraced = true;
    BaseCompetitor::HitEmissionTween(quickTeleportGraceTimeEmissionTween,
                                     quickTeleportHitEmissionLoops, Callback{});
}

void EnemyCompetitor::ConfigureIdentity() {
    auto* character = ScriptedCharacter();
    if (!character)
        return;
    // The event goes out only if an identity came back, so listeners such as a name label hear
    // nothing otherwise.
    _characterIdentity = PlayerIdentities::SetIdentityOnCharacter(character->gameObject());
    if (CharacterIdentity* identity = _characterIdentity.Get())
        onEnemyIdConfigured.Invoke(identity->Identity().playerName);
}

}  // namespace breakroom::game

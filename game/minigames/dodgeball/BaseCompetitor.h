#pragma once
// BaseCompetitor: one character of the dodgeball match (the player's or the enemy's): its hit
// points, whether a ball contact counts as a hit, the hit flash, the fall, the pin while it
// aims and the knock-out blast. PlayerCompetitor and EnemyCompetitor tie it to their side's
// thrower and, for the enemy, its brain.
//
// A competitor is Standing; an accepted hit (TryDealDamage) leaves it Fallen and Graced: it
// ignores every contact until its flash completes (Graced cleared) and scene content calls
// OnStandBackUp (Fallen cleared). When its hit points reach 0 it is knocked out for the rest
// of the match: Damage returns at once from then on.
//
// Object layout it expects: the competitor on the root of the character's hierarchy, so that
// a ball striking any muscle of `ragdoll` finds it at the root; `ragdoll.targetRoot` carries
// the character layer's Character.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/minigames/dodgeball/IDamageable.h"
#include "game/minigames/dodgeball/IKillable.h"
#include "game/scripting/FloatReference.h"
#include "game/scripting/IntReference.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics3d/Layers.h"
#include "platform/tween/Tween.h"

namespace breakroom::platform::character {
class Character;
class HandReachAction;
class HeadTrackAction;
class Puppet;
}  // namespace breakroom::platform::character
namespace breakroom::platform::physics3d {
class CapsuleCollider;
class Collider;
class PositionConstraint;
}  // namespace breakroom::platform::physics3d
namespace breakroom::platform::render {
class Material;
class Renderer;
}  // namespace breakroom::platform::render

namespace breakroom::game {

class ThrowerBase;

class BaseCompetitor : public platform::engine::Component, public IDamageable, public IKillable {
public:
    using Callback = std::function<void()>;

    platform::engine::Ref<platform::character::Puppet> ragdoll;
    IntReference maxHealth = 3;
    platform::engine::Ref<ThrowerBase> thrower;
    // Seconds the whole hit flash lasts (the competitor is immune meanwhile).
    FloatReference hitGraceTime = 1.0f;
    // The character's normal material; each flash draws with a copy of it.
    platform::engine::Ref<platform::render::Material> materialReference;
    // Pins the character's holder to a point while it aims.
    platform::engine::Ref<platform::physics3d::PositionConstraint> positionConstraint;
    // Every damaging hit also kills the ragdoll (limp until resurrected).
    bool killRagdollOnHit = false;
    // Hand and arm colliders: triggers while alive, solid once knocked out.
    std::vector<platform::engine::Ref<platform::physics3d::CapsuleCollider>> handArmColliders;
    // Run once on every damaging hit.
    platform::engine::Ref<platform::character::HandReachAction> hitHandAction;
    platform::engine::Ref<platform::character::HeadTrackAction> headTrackAction;
    // The renderers that flash.
    std::vector<platform::engine::Ref<platform::render::Renderer>> renderers;
    int hitColorTweenLoops = 3;
    // The knock-out blast: metres and force (newtons, the explosion's at its centre).
    FloatReference originRadius = 3.0f;
    FloatReference originForce = 500.0f;
    platform::physics3d::LayerMask targetLayerMask = platform::physics3d::LayerMask::Everything();

    // A hit was accepted (raised before the hit point is taken, so listeners still read the
    // hit points from before the hit).
    platform::engine::WiredEvent<> onCharacterHit;
    // Hit points were taken.
    platform::engine::WiredEvent<> onDamageDealt;
    // Knocked out.
    platform::engine::WiredEvent<> onKillStart;

    // The shader property id of "_EmissionColor", looked up once for the class.
    static int EmissionColorID();

    // A ball contact (the ball passes 1): ignored entirely while graced or fallen; otherwise
    // Damage, and graced until the flash completes.
    virtual void TryDealDamage(std::int32_t damage);
    // Takes `damage` hit points (nothing once knocked out): raises onCharacterHit, unpins,
    // subtracts, raises onDamageDealt, flashes, falls, and is knocked out at 0 or less.
    void Damage(std::int32_t damage) override;
    // Knocks out: raises onKillStart, unpins, kills the ragdoll, makes the hand and arm
    // colliders solid, and at the end of this frame blasts nearby bodies apart from the last
    // hit position.
    void Kill() override;

    // Hit points left over the maximum (0 when the maximum is not positive).
    float HealthLeftUnitInterval() const;
    std::int32_t HitPoints() const { return _hitPoints; }
    // The ragdoll's head muscle (muscle 11), a look-at target; nullptr before it is built.
    platform::engine::SceneObject* PossibleHeadMuscle() const;
    virtual void SetCharacterLookAtTarget(platform::engine::SceneObject* target);

    virtual void OnFall();
    // Called by scene content once the character has got up: not fallen, ragdoll resurrected.
    virtual void OnStandBackUp();

    bool IsAlive() const { return _isAlive; }
    bool IsFallen() const { return _isFallen; }
    bool IsGraced() const { return _isGraced; }
    // Whether a hit flash is playing now.
    bool IsFlashing() const { return _tweenColor.IsPlaying(); }
    platform::character::Character* ScriptedCharacter() const { return _scriptedCharacter.Get(); }
    platform::engine::Vec3 GetLastHitPosition() const { return _lastHitPosition; }

    // For scene scripting: the point the knock-out blast starts from.
    void LastHitPosition(platform::engine::Vec3 point) { _lastHitPosition = point; }
    // Enables or disables the thrower component.
    void SetThrowableEnabled(bool enabled);

    // Starts the name tag routine: after `numFrames` ends of frame the character gets its
    // name tag. Once only: later calls do nothing.
    void SetSelfIdentity(int numFrames);

    // Hit flash of hitGraceTime seconds in hitColorTweenLoops pulses (see the overload).
    virtual void HitEmissionTween(Callback callback);
    // Draws every renderer with a copy of materialReference whose emission pulses from white
    // back to the copy's own value, `loops` pulses of `time / loops` seconds. When it completes
    // the shared material is put back, the competitor is no longer graced, the copy is thrown
    // away and `callback` runs. Dropped, with its callback, while another flash plays.
    virtual void HitEmissionTween(float time, int loops, Callback callback);

protected:
    void Awake() override;
    void Start() override;
    // Empty for the player; it drops out of the frame's updates.
    void Update() override { Component::Update(); }
    void OnDestroy() override;

    // The first-frame steps both sides share (the player's).
    void StartCompetitor();
    // Aiming pin: only while alive.
    virtual void OnAimStart();
    virtual void OnReleased();
    // What the name tag routine does when it is due.
    virtual void ConfigureIdentity() {}
    void MakeHandArmCollidersTriggers(bool triggers);

    std::int32_t _hitPoints = 0;
    bool _isAlive = true;
    bool _isFallen = false;
    bool _isGraced = false;

private:
    void EndFlash();
    void RestoreMaterial();
    platform::engine::Routine Blast();
    platform::engine::Routine IdentityAfter(int numFrames);

    platform::engine::Ref<platform::character::Character> _scriptedCharacter;
    bool _hasTriedConfiguringIdentity = false;
    bool _identityPending = false;
    platform::engine::Vec3 _lastHitPosition;
    platform::tween::Tween _tweenColor;
    bool _saidNoFlashMaterial = false;
    platform::engine::Ref<platform::render::Material> _flashMaterial;
    Callback _flashDone;  // what the playing flash runs when it completes
    static constexpr std::size_t kOverlapRoom = 64;
    std::vector<platform::physics3d::Collider*> _overlaps;  // reused by the blast
};

}  // namespace breakroom::game

#include "game/minigames/dodgeball/BaseCompetitor.h"

#include <algorithm>

#include "game/minigames/dodgeball/ThrowerBase.h"
#include "platform/character/Character.h"
#include "platform/character/HandReachAction.h"
#include "platform/character/HeadTrackAction.h"
#include "platform/character/Puppet.h"
#include "platform/engine/World.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/PositionConstraint.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProperty.h"
#include "platform/tween/TweenRunner.h"

namespace breakroom::game {

using platform::engine::Color;
using platform::engine::Ref;
using platform::engine::Routine;
using platform::engine::SceneObject;
using platform::engine::Vec3;
using platform::engine::WaitEndOfFrame;
using platform::render::Material;
using platform::tween::Ease;
using platform::tween::LoopType;
using platform::tween::Tween;
using platform::tween::TweenRunner;

int BaseCompetitor::EmissionColorID() {
    static const int id = platform::render::ShaderProperty::ToID("_EmissionColor");
    return id;
}

void BaseCompetitor::Awake() {
    world().Service<TweenRunner>().Init();
    // The blast lists what it reaches at the knock-out; room for a crowd of ragdoll parts now.
    _overlaps.reserve(kOverlapRoom);
    SceneObject* root = nullptr;
    if (auto* puppet = ragdoll.Get())
        root = puppet->targetRoot.Get();
    _scriptedCharacter = root ? root->GetComponent<platform::character::Character>() : nullptr;
    if (!_scriptedCharacter) {
        world().log.Warning("Competitor '{}' finds no character on its ragdoll's target root",
                            gameObject().Path());
    }
}

void BaseCompetitor::Start() {
    StartCompetitor();
}

void BaseCompetitor::StartCompetitor() {
    _hitPoints = maxHealth.Value();
    _isAlive = true;
    if (ThrowerBase* t = thrower.Get())
        t->ProvideIgnoreID(gameObject().GetInstanceID());
    MakeHandArmCollidersTriggers(true);
}

void BaseCompetitor::MakeHandArmCollidersTriggers(bool triggers) {
    for (auto& c : handArmColliders) {
        if (auto* collider = c.Get())
            collider->SetTrigger(triggers);
    }
}

void BaseCompetitor::OnDestroy() {
    // The flash's tween is tied to this competitor and ends with it; its copy must not outlive
    // it in the resources.
    if (Material* copy = _flashMaterial.Get())
        Material::Destroy(world(), *copy);
}

void BaseCompetitor::TryDealDamage(std::int32_t damage) {
    if (_isGraced || _isFallen)
        return;
    Damage(damage);
    _isGraced = true;
}

void BaseCompetitor::Damage(std::int32_t damage) {
    if (!_isAlive)
        return;
    onCharacterHit.Invoke();
    if (auto* pin = positionConstraint.Get())
        pin->SetEnabled(false);
    _hitPoints -= damage;

    onDamageDealt.Invoke();
    HitEmissionTween(Callback{});
    if (killRagdollOnHit) {
        if (auto* puppet = ragdoll.Get())
            puppet->Kill();
    }
    if (auto* hand = hitHandAction.Get())
        hand->Run();
    OnFall();

    if (_hitPoints <= 0)
        Kill();
}

void BaseCompetitor::Kill() {
    _isAlive = false;
    onKillStart.Invoke();
    if (auto* pin = positionConstraint.Get())
        pin->SetEnabled(false);
    if (auto* puppet = ragdoll.Get())
        puppet->Kill();
    MakeHandArmCollidersTriggers(false);
    StartRoutine(Blast());
}

Routine BaseCompetitor::Blast() {
    // The ball writes the last hit position just after the hit that knocked out returns, so
    // the blast waits for the end of the frame to start from the knock-out ball's point.
    co_await WaitEndOfFrame{};
    const Vec3 center = _lastHitPosition;
    const float radius = originRadius.Value();
    const float force = originForce.Value();
    auto& physics = world().Service<platform::physics3d::PhysicsWorld3D>();
    physics.OverlapSphere(center, radius, _overlaps, targetLayerMask,
                          platform::physics3d::QueryTriggerInteraction::Ignore);
    // A body with several colliders is pushed once per collider.
    for (platform::physics3d::Collider* collider : _overlaps) {
        if (auto* body = collider->gameObject().GetComponent<platform::physics3d::Rigidbody>())
            body->AddExplosionForce(force, center, radius, 0);
    }
}

float BaseCompetitor::HealthLeftUnitInterval() const {
    const std::int32_t max = maxHealth.Value();
    return max > 0 ? static_cast<float>(_hitPoints) / static_cast<float>(max) : 0.0f;
}

SceneObject* BaseCompetitor::PossibleHeadMuscle() const {
    auto* puppet = ragdoll.Get();
    return puppet ? puppet->MuscleObject(platform::character::kHeadMuscle) : nullptr;
}

void BaseCompetitor::SetCharacterLookAtTarget(SceneObject* target) {
    if (auto* head = headTrackAction.Get())
        head->SetTarget(target);
}

void BaseCompetitor::OnFall() {
    _isFallen = true;
}

void BaseCompetitor::OnStandBackUp() {
    _isFallen = false;
    if (auto* puppet = ragdoll.Get())
        puppet->Resurrect();
}

void BaseCompetitor::SetThrowableEnabled(bool enabled) {
    if (ThrowerBase* t = thrower.Get())
        t->SetEnabled(enabled);
}

void BaseCompetitor::OnAimStart() {
    if (!_isAlive)
        return;
    if (auto* pin = positionConstraint.Get())
        pin->SetEnabled(true);
    if (auto* character = _scriptedCharacter.Get()) {
        character->SetControllerEnabled(false);
        character->transform().SetLocalPosition(Vec3::Zero());
    }
    if (auto* puppet = ragdoll.Get())
        puppet->SwitchToKinematicMode();
}

void BaseCompetitor::OnReleased() {
    if (!_isAlive)
        return;
    if (auto* pin = positionConstraint.Get())
        pin->SetEnabled(false);
    if (auto* character = _scriptedCharacter.Get())
        character->SetControllerEnabled(true);
    if (auto* puppet = ragdoll.Get())
        puppet->SwitchToActiveMode();
}

void BaseCompetitor::SetSelfIdentity(int numFrames) {
    // A routine already on its way counts as the one try, so the tag is made once.
    if (_hasTriedConfiguringIdentity || _identityPending)
        return;
    _identityPending = true;
    if (!StartRoutine(IdentityAfter(numFrames)).IsSet())
        _identityPending = false;
}

Routine BaseCompetitor::IdentityAfter(int numFrames) {
    for (int i = 0; i < numFrames; ++i)
        co_await WaitEndOfFrame{};
    ConfigureIdentity();
    _hasTriedConfiguringIdentity = true;
    _identityPending = false;
}

void BaseCompetitor::HitEmissionTween(Callback callback) {
    HitEmissionTween(hitGraceTime.Value(), hitColorTweenLoops, std::move(callback));
}

void BaseCompetitor::HitEmissionTween(float time, int loops, Callback callback) {
    if (_tweenColor.IsPlaying())
        return;
    loops = std::max(loops, 1);
    const float pulse = time / static_cast<float>(loops);
    TweenRunner& runner = world().Service<TweenRunner>();

    Tween flash;
    if (Material* shared = materialReference.Get()) {
        Material& copy = Material::CreateCopy(world(), *shared);
        _flashMaterial = &copy;
        for (auto& r : renderers) {
            if (auto* renderer = r.Get())
                renderer->SetSharedMaterial(&copy);
        }
        const int id = EmissionColorID();
        const Color own = copy.GetColor(id);
        copy.SetColor(id, Color::White());
        // The tween is tied to this competitor, so `this` outlives it; the copy is looked up
        // each step. Pointer-sized captures keep the callback inside std::function's own
        // buffer: a hit allocates nothing for it.
        flash = runner.Value<Color>(Color::White(), own, pulse, [this, id](Color c) {
            if (Material* m = _flashMaterial.Get())
                m->SetColor(id, c);
        });
    } else {
        // Nothing to draw the flash with: the grace still lasts as long as the flash would.
        // Said once, and only where debug lines are written: building the path allocates, and
        // a hit lands in the middle of play.
        if (platform::engine::Log::kWritesDebug && !_saidNoFlashMaterial) {
            _saidNoFlashMaterial = true;
            world().log.Debug("Competitor '{}' has no material to flash", gameObject().Path());
        }
        flash = runner.Value<float>(0.0f, 1.0f, pulse, [](float) {});
    }
    _tweenColor = flash.SetLoops(loops, LoopType::Restart)
                      .SetEase(Ease::InOutCirc)
                      .SetTarget(Ref<platform::engine::Object>(this))
                      .OnComplete([this] { EndFlash(); });
    _flashDone = std::move(callback);
}

void BaseCompetitor::EndFlash() {
    Callback callback = std::move(_flashDone);
    _flashDone = nullptr;
    RestoreMaterial();
    _isGraced = false;
    if (Material* copy = _flashMaterial.Get())
        Material::Destroy(world(), *copy);
    _flashMaterial.Reset();
    // Forgotten before the callback, which may start the next flash (the enemy's quick one).
    _tweenColor = Tween{};
    if (callback)
        callback();
}

void BaseCompetitor::RestoreMaterial() {
    for (auto& r : renderers) {
        if (auto* renderer = r.Get())
            renderer->SetSharedMaterial(materialReference.Get());
    }
}

}  // namespace breakroom::game

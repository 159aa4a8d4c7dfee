#include "game/minigames/dodgeball/Throwable.h"

#include <algorithm>

#include "game/minigames/dodgeball/BaseCompetitor.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/effects/BoneStimulationEffect.h"
#include "platform/engine/World.h"
#include "platform/haptics/HapticsService.h"
#include "platform/physics3d/Collision.h"
#include "platform/physics3d/Rigidbody.h"

namespace breakroom::game {

using platform::engine::Routine;
using platform::engine::SceneObject;
using platform::engine::Vec3;
using platform::engine::WaitUntil;
using platform::physics3d::Collision;
using platform::physics3d::ForceMode;

namespace {
// The same tolerance as the engine's timed waits, so the jiggle lasts as a wait of
// `stimulatorActiveTime` seconds would.
constexpr double kWaitTolerance = 1e-5;
}  // namespace

void Throwable::Throw(Vec3 scaledDirection) {
    if (auto* body = Body.Get())
        body->AddForce(scaledDirection, ForceMode::VelocityChange);
    else
        world().log.Warning("Throwable '{}' has no body to throw", gameObject().Path());
}

void Throwable::AddToIgnoreList(std::uint64_t id) {
    if (!IsIgnored(id))
        _ignoreCollisionIds.push_back(id);
}

bool Throwable::IsIgnored(std::uint64_t id) const {
    return std::find(_ignoreCollisionIds.begin(), _ignoreCollisionIds.end(), id) !=
           _ignoreCollisionIds.end();
}

void Throwable::OnEnable() {
    // The timer lives as long as the ball's object is active; a disabled ball keeps timing
    // a jiggle it started, as a wait would.
    if (!world().routines().IsRunning(_activeRoutine))
        _activeRoutine = StartRoutine(EffectTimer());
}

void Throwable::Start() {
    _impulseForce = GetComponent<platform::camera::CameraImpulseSource>();
}

void Throwable::OnCollisionEnter(const Collision& collision) {
    if (!enabled())
        return;
    const auto* body = Body.Get();
    const float speed = body ? body->velocity().Magnitude() : 0.0f;
    if (!(speed > minimumCollisionMagnitude.Value()))
        return;

    SceneObject* other = collision.gameObject;
    if (other && other->layer() == ragdollLayer) {
        SceneObject& root = collision.root();
        if (!IsIgnored(root.GetInstanceID())) {
            // A body part without a competitor at its root is no hit.
            if (auto* competitor = root.GetComponent<BaseCompetitor>()) {
                competitor->TryDealDamage(1);
                competitor->LastHitPosition(transform().position());
                if (auto* impulse = _impulseForce.Get())
                    impulse->GenerateImpulse();
            }
        }
    }
    PlayImpactEffect();
}

void Throwable::PlayImpactEffect() {
    if (auto* s = stimulator.Get())
        s->SetEnabled(true);
    world().Service<platform::haptics::HapticsService>().Light();
    // Stop the running wait, if any, and start it anew: the timer routine measures from the
    // frame of the latest fast contact.
    _routineActive = true;
    _restartEffect = true;
}

Routine Throwable::EffectTimer() {
    for (;;) {
        // Checked once a frame, after the frame's updates, like a timed wait. The predicate
        // does the counting so that restarting the wait costs nothing.
        co_await WaitUntil{[this] {
            if (!_routineActive)
                return false;
            if (_restartEffect) {
                _restartEffect = false;
                _effectElapsed = 0;
                return false;
            }
            _effectElapsed += world().time.deltaTime();
            return _effectElapsed + kWaitTolerance >= stimulatorActiveTime;
        }};
        _routineActive = false;
        if (auto* s = stimulator.Get())
            s->SetEnabled(false);
    }
}

}  // namespace breakroom::game

/*
 * Holds one ball as a flag plus references to it and its scene object, and launches it on request.
 * ProvideThrowable and RemoveThrowable change all three together, and the other methods reach the
 * ball through GetThrowable, so an empty hand makes a throw do nothing.
 */
#include "game/minigames/dodgeball/ThrowerBase.h"

#include "game/minigames/dodgeball/Throwable.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics3d/Rigidbody.h"

namespace breakroom::game {

using platform::engine::Vec3;

void ThrowerBase::Awake() {
    // Goes through the virtual ProvideThrowable, so a subclass override sees the first ball too.
    if (Throwable* ball = targetThrowable.Get())
        ProvideThrowable(ball);
}

platform::engine::Transform* ThrowerBase::ThrowableTransform() const {
    platform::engine::SceneObject* o = _isProvided ? _throwableObject.Get() : nullptr;
    return o ? &o->transform() : nullptr;
}

void ThrowerBase::ProvideThrowable(Throwable* ball) {
    if (!ball) {
        RemoveThrowable();
        return;
    }
    _throwable = ball;
    _throwableObject = &ball->gameObject();
    _isProvided = true;
}

void ThrowerBase::RemoveThrowable() {
    _throwable.Reset();
    _throwableObject.Reset();
    _isProvided = false;
}

void ThrowerBase::Throw(Vec3 force, float unitInterval) {
    Throwable* ball = GetThrowable();
    if (!ball)
        return;
    // Throwable::Throw adds to the velocity, so leftover motion would alter the launch; from rest,
    // a unit direction at 0.5 with the default 10 gives 5 m/s.
    if (auto* body = ball->Body.Get()) {
        body->SetKinematic(false);
        body->SetVelocity(Vec3::Zero());
    }
    ball->Throw(force * maxThrowForce.Value() * unitInterval);
    onRelease.Invoke();
    // Let go last, so onRelease listeners can still get the ball from GetThrowable.
    if (autoRemoveOnThrow)
        RemoveThrowable();
}

void ThrowerBase::ThrowNormalized(Vec3 force, float unitInterval) {
    Throw(force.Normalized(), unitInterval);
}

void ThrowerBase::ProvideIgnoreID(std::uint64_t id) {
    if (Throwable* ball = GetThrowable())
        ball->AddToIgnoreList(id);
}

}  // namespace breakroom::game

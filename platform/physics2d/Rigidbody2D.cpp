/*
 * Passes a 2D body's settings, velocities, pose and forces on to the Box2D body in `_body`, which
 * may not exist yet. Simple settings go straight to it, while type and mass changes set dirty
 * flags and are left for the physics world to apply. Calls on velocity, pose and forces first go
 * through Ensure, so they act on an up-to-date body. Without one, velocities are kept as pending
 * values, the pose is read from the transform and forces are dropped.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/internal/Box2D.h"

namespace breakroom::platform::physics2d {

Rigidbody2D::~Rigidbody2D() {
    if (_physics)
        _physics->Remove(*this);
}

void Rigidbody2D::OnEnable() {
    world().Service<PhysicsWorld2D>().Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (_physics)
        _physics->Remove(*this);
}

// Has the physics world apply waiting structure changes at once instead of at the next step.
// Afterwards `_body` can still be null, for instance on a disabled component, so callers test it
// again.
void Rigidbody2D::Ensure() const {
    if (_physics)
        _physics->SyncStructure();
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    bodyType = type;
    _dirty = true;
    if (_physics)
        _physics->MarkStructureDirty();
}

void Rigidbody2D::SetMass(float kilograms) {
    if (!std::isfinite(kilograms)) {
        world().log.Error("Rigidbody2D.SetMass on '{}': {} is not a number of kilograms",
                          gameObject().Path(), kilograms);
        return;
    }
    // Zero and negative masses are stored as they are; only infinities and NaN are refused,
    // leaving the old mass in place.
    mass = kilograms;
    _massDirty = true;
    if (_physics)
        _physics->MarkStructureDirty();
}

void Rigidbody2D::SetLinearDrag(float value) {
    linearDrag = value;
    if (_body)
        _body->SetLinearDamping(std::max(0.0f, value));
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag = value;
    if (_body)
        _body->SetAngularDamping(std::max(0.0f, value));
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (_body) {
        _body->SetGravityScale(scale);
        // Box2D does not integrate sleeping bodies, so one at rest would ignore the new gravity
        // until something else woke it.
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetConstraints(Constraints2D c) {
    constraints = c;
    if (_body) {
        // FreezeAll (7) holds the FreezeRotation bit (7 & 4 == 4), so it fixes the rotation too;
        // FreezePosition (3 & 4 == 0) does not.
        _body->SetFixedRotation(HasFlag(c, Constraints2D::FreezeRotation));
        // A frozen axis is held where the body is now, not where it was when enabled.
        _frozenPosition = FromB2(_body->GetPosition());
        if (HasFlag(c, Constraints2D::FreezeRotation))
            _body->SetAngularVelocity(0);
    }
}

Vec2 Rigidbody2D::velocity() const {
    Ensure();
    return _body ? FromB2(_body->GetLinearVelocity()) : _pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) {
        world().log.Error("Rigidbody2D.SetVelocity on '{}': ({}, {}) is not a finite velocity",
                          gameObject().Path(), v.x, v.y);
        return;
    }
    Ensure();
    _pendingVelocity = v;
    if (_body) {
        _body->SetLinearVelocity(ToB2(v));
        // Setting a zero velocity leaves a sleeping body asleep.
        if (v.SqrMagnitude() > 0)
            _body->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    Ensure();
    // Box2D works in radians per second; the pending value is already in degrees.
    return _body ? _body->GetAngularVelocity() * engine::kRad2Deg : _pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond))
        return;
    Ensure();
    _pendingAngularVelocity = degreesPerSecond;
    if (_body) {
        _body->SetAngularVelocity(degreesPerSecond * engine::kDeg2Rad);
        _body->SetAwake(true);
    }
}

Vec2 Rigidbody2D::position() const {
    Ensure();
    return _body ? FromB2(_body->GetPosition()) : PlanarPosition(transform());
}

float Rigidbody2D::rotation() const {
    Ensure();
    return (_body ? _body->GetAngle() : PlanarAngle(transform().rotation())) * engine::kRad2Deg;
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!Finite(p)) {
        world().log.Error("Rigidbody2D.SetPosition on '{}': ({}, {}) is not a finite point",
                          gameObject().Path(), p.x, p.y);
        return;
    }
    Ensure();
    engine::Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    if (_body) {
        _body->SetTransform(ToB2(p), _body->GetAngle());
        _body->SetAwake(true);
        // Keeps the recorded pose in step with the transform, and moves the hold point along so
        // that a frozen axis stays at the new place.
        _lastPosition = p;
        _frozenPosition = p;
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees))
        return;
    Ensure();
    // Replaces the whole rotation: a tilt about x or y is lost.
    transform().SetRotation(engine::Quat::Euler(0, 0, degrees));
    if (_body) {
        // Wraps the angle to -pi..pi, the range PlanarAngle returns: 270 degrees becomes -pi/2,
        // not 3pi/2.
        const float angle = std::remainder(degrees * engine::kDeg2Rad, 2 * engine::kPi);
        _body->SetTransform(_body->GetPosition(), angle);
        _body->SetAwake(true);
        _lastRotation = transform().rotation();
        _lastAngle = PlanarAngle(_lastRotation);
    }
}

// Only notes the target: position() and the transform stay as they are until the step, and a
// second call before it replaces the first.
void Rigidbody2D::MovePosition(Vec2 p) {
    if (!Finite(p))
        return;
    _hasMoveTarget = true;
    _moveTarget = p;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!Finite(force))
        return;
    Ensure();
    if (!_body || _body->GetType() != b2_dynamicBody)
        return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        // Forces add up until the next step and are then cleared, so a lasting push must be
        // applied again for each step. On 2 kg, 10 N over a 0.02 s step adds 0.1 m/s, where an
        // impulse of 10 adds 5 m/s at once.
        _body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque))
        return;
    Ensure();
    if (!_body || _body->GetType() != b2_dynamicBody)
        return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyAngularImpulse(torque, true);
    } else {
        _body->ApplyTorque(torque, true);
    }
}

// Does not call Ensure, so a body that is enabled but not yet built reads as not awake.
bool Rigidbody2D::IsAwake() const {
    return _body && _body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (_body)
        _body->SetAwake(true);
}

}  // namespace breakroom::platform::physics2d

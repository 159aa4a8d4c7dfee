/*
 * Controls the Bullet rigid body behind a scene object. Enabling adds the component to the world's
 * PhysicsWorld3D and disabling removes it; the property setters store a field, then push it to
 * Bullet or leave it to the physics world. Velocity, pose and force calls run Ensure first, so _rb
 * is tested only after the structure has been synchronised. While there is no Bullet body,
 * velocities wait in the pending fields and forces are dropped.
 */
#include "platform/physics3d/Rigidbody.h"

#include <cmath>
#include <limits>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/internal/Bullet.h"

namespace breakroom::platform::physics3d {

using namespace internal;

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    world().Service<PhysicsWorld3D>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (_physics)
        _physics->Remove(*this);
}

void Rigidbody::Ensure() const {
    if (_physics)
        _physics->SyncStructure();
}

void Rigidbody::ApplyProperties() {
    if (!_rb)
        return;
    btRigidBody& rb = *_rb;
    float dt = _physics ? _physics->_lastStep : 0.02f;
    // The damping below is right for this step length only, so the length is kept with it.
    _dampedFor = dt;
    // Drag as game engines apply it, v *= 1 - dt * drag per step, as Bullet's per-step
    // damping (1 - d)^dt.
    auto damping = [dt](float perSecond) {
        // With dt 0.02 and drag 5, keep is 0.9 and the result is 1 - 0.9^50, about 0.995; Bullet
        // raises 0.9^50 to the power 0.02 and is back at 0.9 per step. Negative drag counts as 0.
        float keep = std::max(0.0f, 1.0f - dt * std::max(perSecond, 0.0f));
        return keep <= 0 ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
    };
    rb.setDamping(damping(drag), damping(angularDrag));
    int flags = rb.getFlags();
    if (useGravity) {
        rb.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(_physics ? _physics->gravity() : Vec3{0, -9.81f, 0}));
    } else {
        // The flag keeps Bullet's world from writing its own gravity onto the body, which would
        // replace the zero set next.
        rb.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.setAngularFactor(freezeRotation ? 0.0f : 1.0f);
    if (continuousCollision) {
        btVector3 c;
        btScalar r;
        rb.getCollisionShape()->getBoundingSphere(c, r);
        // With a bounding radius of 0.5 m, Bullet sweeps a 0.2 m sphere when a step moves the body
        // more than 0.25 m; a threshold of 0 turns the sweep off.
        rb.setCcdMotionThreshold(r * 0.5f);
        rb.setCcdSweptSphereRadius(r * 0.4f);
    } else {
        rb.setCcdMotionThreshold(0);
    }
    if (isKinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must stay awake, or Bullet could stop following its motion.
        rb.setActivationState(DISABLE_DEACTIVATION);
    }
}

void Rigidbody::SetMass(float kilograms) {
    // The negated test refuses NaN as well as zero and negative values; the old mass stays.
    if (!(kilograms > 0)) {
        world().log.Error("Rigidbody '{}': mass {} refused, it must be above 0",
                          gameObject().Path(), kilograms);
        return;
    }
    mass = kilograms;
    // ApplyProperties does not carry the mass, so the body is marked dirty for the physics world
    // instead.
    _dirty = true;
    if (_physics)
        _physics->MarkStructureDirty();
}

void Rigidbody::SetDrag(float value) {
    drag = value;
    ApplyProperties();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = value;
    ApplyProperties();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    ApplyProperties();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    ApplyProperties();
    // A zero angular factor blocks only new spin, so the spin the body already has is cleared
    // here.
    if (freeze && _rb)
        _rb->setAngularVelocity(btVector3(0, 0, 0));
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic)
        return;
    isKinematic = kinematic;
    if (!_physics)
        return;
    Ensure();
    if (!_rb)
        return;
    // Switched in place: the Bullet body keeps its joints, its ignored pairs and its contacts.
    _physics->SwitchKind(*this);
}

Vec3 Rigidbody::velocity() const {
    Ensure();
    return _rb ? FromBt(_rb->getLinearVelocity()) : _pendingVelocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
    Ensure();
    if (_rb) {
        if (isKinematic)
            return;
        _rb->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect.
        _rb->activate(true);
    } else {
        _pendingVelocity = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    Ensure();
    return _rb ? FromBt(_rb->getAngularVelocity()) : _pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    Ensure();
    if (freezeRotation)
        w = {};
    if (_rb) {
        if (isKinematic)
            return;
        _rb->setAngularVelocity(ToBt(w));
        _rb->activate(true);
    } else {
        _pendingAngularVelocity = w;
    }
}

Vec3 Rigidbody::position() const {
    Ensure();
    if (_rb && !isKinematic)
        return FromBt(_rb->getWorldTransform().getOrigin());
    return transform().position();
}

Quat Rigidbody::rotation() const {
    Ensure();
    if (_rb && !isKinematic)
        return FromBt(_rb->getWorldTransform().getRotation());
    return transform().rotation();
}

void Rigidbody::MovePosition(Vec3 p) {
    _movePosition = p;
    _hasMoveTarget = true;
    if (!isKinematic || !_physics) {
        transform().SetPosition(p);
        // Without a physics world the transform write was the whole move, so no target is left for
        // a later step.
        _hasMoveTarget = _physics != nullptr;
    }
}

void Rigidbody::MoveRotation(Quat q) {
    _moveRotation = q.Normalized();
    _hasMoveRotation = true;
    if (!isKinematic || !_physics) {
        transform().SetRotation(_moveRotation);
        _hasMoveRotation = _physics != nullptr;
    }
}

void Rigidbody::ApplyForceAt(Vec3 force, Vec3 rel, ForceMode mode) {
    Ensure();
    if (!_rb || isKinematic)
        return;
    btRigidBody& rb = *_rb;
    // Acceleration and VelocityChange are multiplied by the mass because Bullet divides by it: at
    // 2 kg an acceleration of 3 becomes a force of 6, and 6 / 2 is 3 again. The floor keeps a zero
    // inverse mass from dividing by zero.
    const float m = 1.0f / std::max(rb.getInvMass(), 1e-9f);
    switch (mode) {
        case ForceMode::Force:
            rb.applyForce(ToBt(force), ToBt(rel));
            break;
        case ForceMode::Acceleration:
            rb.applyForce(ToBt(force * m), ToBt(rel));
            break;
        case ForceMode::Impulse:
            rb.applyImpulse(ToBt(force), ToBt(rel));
            break;
        case ForceMode::VelocityChange:
            rb.applyImpulse(ToBt(force * m), ToBt(rel));
            break;
    }
    rb.activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    ApplyForceAt(force, {}, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
    ApplyForceAt(force, worldPosition - position(), mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    Ensure();
    if (!_rb || isKinematic)
        return;
    btRigidBody& rb = *_rb;
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration; Bullet holds the inverse tensor, so it
            // is inverted back.
            rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses Bullet's angular factor, so frozen rotation
            // has to be applied by hand.
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  ToBt(torque) * (freezeRotation ? 0.0f : 1.0f));
            break;
    }
    rb.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vec3 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    Ensure();
    if (!_rb || isKinematic)
        return;
    Vec3 centre = position();
    Vec3 nearest = centre;
    if (!_solid.empty()) {
        float best = std::numeric_limits<float>::infinity();
        for (Collider* c : _solid) {
            Vec3 p = c->ClosestPoint(explosionPosition);
            float d = (p - explosionPosition).SqrMagnitude();
            if (d < best) {
                best = d;
                nearest = p;
            }
        }
    }
    float distance = (nearest - explosionPosition).Magnitude();
    if (explosionRadius > 0 && distance > explosionRadius)
        return;
    float falloff = explosionRadius > 0 ? 1.0f - distance / explosionRadius : 1.0f;
    // Only the direction uses the lowered origin; distance and falloff come from the true centre.
    // For force 100, radius 5, modifier 1 and a nearest point 2 m away at the same height, the
    // falloff is 0.6 and a push of 60 goes along (2, 1, 0).
    Vec3 origin = explosionPosition - Vec3::Up() * upwardsModifier;
    Vec3 dir = nearest - origin;
    if (dir.SqrMagnitude() < 1e-12f)
        dir = centre - origin;  // the explosion is inside the body: push it away from there
    if (dir.SqrMagnitude() < 1e-12f)
        dir = Vec3::Up();
    ApplyForceAt(dir.Normalized() * (explosionForce * falloff), nearest - centre, mode);
}

bool Rigidbody::IsSleeping() const {
    Ensure();
    return _rb && !_rb->isActive();
}

void Rigidbody::WakeUp() {
    Ensure();
    if (_rb)
        _rb->activate(true);
}

void Rigidbody::Sleep() {
    Ensure();
    if (_rb && !isKinematic) {
        _rb->setLinearVelocity(btVector3(0, 0, 0));
        _rb->setAngularVelocity(btVector3(0, 0, 0));
        _rb->setActivationState(ISLAND_SLEEPING);
    }
}

}  // namespace breakroom::platform::physics3d

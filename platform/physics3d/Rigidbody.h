#pragma once
// Rigidbody: makes its object move under physics. A dynamic body is moved by the simulation,
// which writes its pose back to the transform after each fixed step; a kinematic body follows
// its transform (set by code or animation) and pushes dynamic bodies out of its way, with the
// velocity it moved at. The body's shape is made of the colliders on its object and on child
// objects that have no body of their own; its centre of mass is the object's origin.
//
// Moving a dynamic body's transform by hand teleports it (its velocity is kept).
// The editor-set fields are the values used when the body is enabled; change them at run time
// with the setters.

#include <memory>

#include <vector>
#include "platform/physics3d/BulletPtr.h"

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace breakroom::platform::physics3d {

using engine::Quat;
using engine::Vec3;

class Collider;
class PhysicsWorld3D;

// How AddForce reads its vector, as in common game engines.
enum class ForceMode {
    Force,           // newtons, applied over the next fixed step (mass matters)
    Acceleration,    // metres per second squared, over the next fixed step (mass ignored)
    Impulse,         // newton seconds, applied at once (mass matters)
    VelocityChange,  // metres per second, applied at once (mass ignored)
};

class Rigidbody : public engine::Component {
public:
    ~Rigidbody() override;

    float mass = 1;  // kilograms, above 0
    float drag = 0;  // linear drag per second; 0 keeps the velocity
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Sweeps fast bodies so they do not pass through thin colliders between two steps.
    bool continuousCollision = false;
    bool freezeRotation = false;

    void SetMass(float kilograms);
    void SetDrag(float value);
    void SetAngularDrag(float value);
    void SetUseGravity(bool on);
    void SetKinematic(bool kinematic);
    void SetFreezeRotation(bool freeze);

    // Metres per second, world space.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);

    // The body's pose in the simulation (the transform's after each step).
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body there: a kinematic body moves during the next step with the velocity
    // that takes it there, a dynamic body is teleported.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    // Kinematic bodies ignore forces.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
    // An explosion of `explosionForce` at `explosionPosition`, as game engines define it: the
    // force acts at the point of the body's colliders nearest to the explosion, along the line
    // from the explosion centre (lowered by `upwardsModifier` metres, which lifts the push) to
    // that point, and falls off linearly from full at the centre to nothing at
    // `explosionRadius`. A radius of 0 or less pushes with full force at any distance; a body
    // farther than the radius is not pushed. A body without colliders is treated as a point.
    void AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The colliders that make up the body, solid ones then triggers, once built.
    const std::vector<Collider*>& solidColliders() const { return _solid; }
    const std::vector<Collider*>& triggerColliders() const { return _triggers; }
    bool registered() const { return _physics != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld3D;
    friend class Collider;

    void Ensure() const;
    void ApplyProperties();
    void ApplyForceAt(Vec3 force, Vec3 relativePoint, ForceMode mode);

    PhysicsWorld3D* _physics = nullptr;
    BulletPtr<btRigidBody> _rb;
    BulletPtr<btCompoundShape> _compound;
    BulletPtr<btCollisionShape> _placeholder;  // shape of a body without solid colliders
    std::vector<Collider*> _solid;
    std::vector<Collider*> _triggers;
    Vec3 _pendingVelocity;
    Vec3 _pendingAngularVelocity;
    Vec3 _lastPosition;  // the pose last written to or read from the transform
    Quat _lastRotation;
    Vec3 _preStepVelocity;
    float _dampedFor = 0;  // the step length the damping was worked out for
    bool _dirty = true;
    bool _hasMoveTarget = false;
    Vec3 _movePosition;
    Quat _moveRotation;
    bool _hasMoveRotation = false;
};

}  // namespace breakroom::platform::physics3d

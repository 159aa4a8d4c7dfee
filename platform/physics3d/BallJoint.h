#pragma once
// BallJoint: pins a point of this object's Rigidbody to a point of another body (or of the
// world when no body is connected), leaving rotation free about it, like a shoulder. The
// ragdoll puppet joins its muscles with these.

#include <memory>

#include "platform/physics3d/BulletPtr.h"

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class btTypedConstraint;

namespace breakroom::platform::physics3d {

using engine::Vec3;

class PhysicsWorld3D;
class Rigidbody;

class BallJoint : public engine::Component {
public:
    ~BallJoint() override;

    // The other body; empty pins to the world.
    engine::Ref<Rigidbody> connectedBody;
    // The pivot in this object's space; the connected side's pivot is wherever that point
    // is in the other body's space when the joint is made.
    Vec3 anchor;
    // Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    bool registered() const { return _physics != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld3D;
    PhysicsWorld3D* _physics = nullptr;
    BulletPtr<btTypedConstraint> _constraint;
    Rigidbody* _builtFor = nullptr;  // the body the constraint was made on
};

}  // namespace breakroom::platform::physics3d

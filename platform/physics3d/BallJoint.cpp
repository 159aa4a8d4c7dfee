/*
 * Puts the joint into its world's PhysicsWorld3D when enabled and takes it out when disabled; the
 * constraint itself is not made here.
 */
#include "platform/physics3d/BallJoint.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/internal/Bullet.h"

namespace breakroom::platform::physics3d {

BallJoint::~BallJoint() = default;

void BallJoint::OnEnable() {
    world().Service<PhysicsWorld3D>().Add(*this);
}

void BallJoint::OnDisable() {
    if (_physics)
        _physics->Remove(*this);
}

}  // namespace breakroom::platform::physics3d

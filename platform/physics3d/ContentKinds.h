#pragma once
// The 3D physics kinds as content names them: bodies, colliders, joints, the character
// controller and the position constraint.

#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics3d/BallJoint.h"
#include "platform/physics3d/CharacterController.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PositionConstraint.h"
#include "platform/physics3d/Rigidbody.h"

namespace breakroom::platform::physics3d {

void Describe(content::TypeBuilder<ConstraintSource>& b);

void Describe(content::TypeBuilder<Rigidbody>& b);
void Describe(content::TypeBuilder<Collider>& b);
void Describe(content::TypeBuilder<SphereCollider>& b);
void Describe(content::TypeBuilder<BoxCollider>& b);
void Describe(content::TypeBuilder<CapsuleCollider>& b);
void Describe(content::TypeBuilder<BallJoint>& b);
void Describe(content::TypeBuilder<CharacterController>& b);
void Describe(content::TypeBuilder<PositionConstraint>& b);

void RegisterPhysics3DContentKinds(engine::World& world);

}  // namespace breakroom::platform::physics3d

#pragma once
// The 2D physics kinds as content names them: bodies, colliders and the relative joint.

#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/RelativeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace breakroom::platform::physics2d {

void Describe(content::EnumBuilder<BodyType2D>& b);
void Describe(content::EnumBuilder<Constraints2D>& b);
void Describe(content::TypeBuilder<Rigidbody2D>& b);
void Describe(content::TypeBuilder<Collider2D>& b);
void Describe(content::TypeBuilder<CircleCollider2D>& b);
void Describe(content::TypeBuilder<BoxCollider2D>& b);
void Describe(content::TypeBuilder<PolygonCollider2D>& b);
void Describe(content::TypeBuilder<RelativeJoint2D>& b);

void RegisterPhysics2DContentKinds(engine::World& world);

}  // namespace breakroom::platform::physics2d

/*
 * Ties the 3D physics components to the names that content uses for them. Each Describe overload
 * fills a TypeBuilder with strings bound to member pointers, setters or small lambdas, and
 * RegisterPhysics3DContentKinds enters the attachable components in the world's TypeRegistry. The
 * collider shapes and the character controller take their shared fields through Base<Collider>.
 * The strings are separate from the C++ identifiers, so a member can be renamed without touching
 * content, but a changed string no longer matches content written with the old one.
 */
#include "platform/physics3d/ContentKinds.h"

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::physics3d {

using content::TypeBuilder;

// Gives its own name here because RegisterPhysics3DContentKinds does not register it; the
// registered components get theirs there.
void Describe(TypeBuilder<ConstraintSource>& b) {
    b.Name("ConstraintSource")
        .Field("sourceTransform", &ConstraintSource::sourceTransform)
        .Field("weight", &ConstraintSource::weight);
}

// Mass, gravity use and the kinematic state appear twice: as fields bound straight to the members,
// and as operations that go through the setters.
void Describe(TypeBuilder<Rigidbody>& b) {
    b.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("continuousCollision", &Rigidbody::continuousCollision)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Operation("SetMass", &Rigidbody::SetMass)
        .Operation("SetUseGravity", &Rigidbody::SetUseGravity)
        .Operation("SetKinematic", &Rigidbody::SetKinematic)
        .Operation("SetVelocity", &Rigidbody::SetVelocity)
        .Operation<Vec3>("AddImpulse", [](Rigidbody& r, Vec3 impulse) {
            // Fixes the mode to Impulse, so content passes just the vector and never has to name a
            // ForceMode.
            r.AddForce(impulse, ForceMode::Impulse);
        });
}

// Shared by the kinds that call Base<Collider>(). A field added here reaches all of them.
void Describe(TypeBuilder<Collider>& b) {
    b.Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness)
        .Operation("SetTrigger", &Collider::SetTrigger);
}

void Describe(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>().Field("radius", &SphereCollider::radius);
}

void Describe(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>().Field("size", &BoxCollider::size);
}

void Describe(TypeBuilder<CapsuleCollider>& b) {
    // The axis is written as its number: 0 (X), 1 (Y) or 2 (Z).
    b.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void Describe(TypeBuilder<BallJoint>& b) {
    b.Field("connectedBody", &BallJoint::connectedBody)
        .Field("anchor", &BallJoint::anchor)
        .Field("enableCollision", &BallJoint::enableCollision);
}

void Describe(TypeBuilder<CharacterController>& b) {
    // The collision mask (a layer mask) has no content field type yet.
    b.Base<Collider>()
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("slopeLimit", &CharacterController::slopeLimit);
}

void Describe(TypeBuilder<PositionConstraint>& b) {
    // The field and the SetConstraintActive operation end at the same member; the operation
    // assigns it directly, with no setter in between.
    b.Field("sources", &PositionConstraint::sources)
        .Field("constraintActive", &PositionConstraint::constraintActive)
        .Field("weight", &PositionConstraint::weight)
        .Field("translationOffset", &PositionConstraint::translationOffset)
        .Field("translationAtRest", &PositionConstraint::translationAtRest)
        .Operation<bool>("SetConstraintActive",
                         [](PositionConstraint& c, bool on) { c.constraintActive = on; });
}

// Collider and ConstraintSource are described above but left out here, since neither is registered
// as a component of its own. A new component kind needs both a Describe overload and a line here.
void RegisterPhysics3DContentKinds(engine::World& world) {
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterComponent<Rigidbody>("Rigidbody");
    kinds.RegisterComponent<SphereCollider>("SphereCollider");
    kinds.RegisterComponent<BoxCollider>("BoxCollider");
    kinds.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    kinds.RegisterComponent<BallJoint>("BallJoint");
    kinds.RegisterComponent<CharacterController>("CharacterController");
    kinds.RegisterComponent<PositionConstraint>("PositionConstraint");
}

}  // namespace breakroom::platform::physics3d

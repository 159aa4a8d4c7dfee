/*
 * Tells the content system which 2D physics components exist and what content may set or call on
 * them. Each Describe overload ties names to enum values, member fields or operations, and
 * RegisterPhysics2DContentKinds enters the component kinds in a world's registry. The strings are
 * the names content uses, so renaming a C++ member leaves content working as long as its string
 * stays.
 */
#include "platform/physics2d/ContentKinds.h"

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::physics2d {

using content::EnumBuilder;
using content::TypeBuilder;

void Describe(EnumBuilder<BodyType2D>& b) {
    b.Value("Dynamic", BodyType2D::Dynamic)
        .Value("Kinematic", BodyType2D::Kinematic)
        .Value("Static", BodyType2D::Static);
}

void Describe(EnumBuilder<Constraints2D>& b) {
    // The two AndRotation entries are combined from single flags here, so that content can choose
    // such a mix by one name.
    b.Value("None", Constraints2D::None)
        .Value("FreezePositionX", Constraints2D::FreezePositionX)
        .Value("FreezePositionY", Constraints2D::FreezePositionY)
        .Value("FreezePosition", Constraints2D::FreezePosition)
        .Value("FreezeRotation", Constraints2D::FreezeRotation)
        .Value("FreezePositionXAndRotation",
               Constraints2D::FreezePositionX | Constraints2D::FreezeRotation)
        .Value("FreezePositionYAndRotation",
               Constraints2D::FreezePositionY | Constraints2D::FreezeRotation)
        .Value("FreezeAll", Constraints2D::FreezeAll);
}

void Describe(TypeBuilder<Rigidbody2D>& b) {
    // Fields bind directly to the members, whereas operations go through the body's own methods. A
    // setting that appears as both, such as mass, can thus be given as data or changed by a call.
    b.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("constraints", &Rigidbody2D::constraints)
        .Field("continuousCollision", &Rigidbody2D::continuousCollision)
        .Operation("SetGravityScale", &Rigidbody2D::SetGravityScale)
        .Operation("SetLinearDrag", &Rigidbody2D::SetLinearDrag)
        .Operation("SetMass", &Rigidbody2D::SetMass)
        .Operation("SetVelocity", &Rigidbody2D::SetVelocity)
        .Operation("SetBodyType", &Rigidbody2D::SetBodyType)
        .Operation<Vec2>("AddImpulse", [](Rigidbody2D& r, Vec2 impulse) {
            // AddForce also takes a force mode, so this wrapper fixes it to Impulse and leaves
            // content a single Vec2 to supply.
            r.AddForce(impulse, ForceMode2D::Impulse);
        });
}

void Describe(TypeBuilder<Collider2D>& b) {
    // Holds what the three shapes share; they pull it in through Base. SetTrigger is offered
    // beside the isTrigger field because it also marks the collider dirty, which a plain write to
    // the field does not.
    b.Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness)
        .Operation("SetTrigger", &Collider2D::SetTrigger);
}

void Describe(TypeBuilder<CircleCollider2D>& b) {
    b.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

void Describe(TypeBuilder<BoxCollider2D>& b) {
    b.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

void Describe(TypeBuilder<PolygonCollider2D>& b) {
    // The number and layout of the points are not checked here but when the fixture is made, where
    // an unusable list is logged and the collider left out.
    b.Base<Collider2D>().Field("points", &PolygonCollider2D::points);
}

void Describe(TypeBuilder<RelativeJoint2D>& b) {
    b.Field("connectedBody", &RelativeJoint2D::connectedBody)
        .Field("linearOffset", &RelativeJoint2D::linearOffset)
        .Field("angularOffset", &RelativeJoint2D::angularOffset)
        .Field("maxForce", &RelativeJoint2D::maxForce)
        .Field("maxTorque", &RelativeJoint2D::maxTorque)
        .Field("correctionScale", &RelativeJoint2D::correctionScale)
        .Field("autoConfigureOffset", &RelativeJoint2D::autoConfigureOffset)
        .Field("enableCollision", &RelativeJoint2D::enableCollision);
}

void RegisterPhysics2DContentKinds(engine::World& world) {
    // The registry belongs to the world passed in, so each world that loads these kinds needs its
    // own call. Collider2D is absent because it is abstract and serves only as a base.
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterComponent<Rigidbody2D>("Rigidbody2D");
    kinds.RegisterComponent<CircleCollider2D>("CircleCollider2D");
    kinds.RegisterComponent<BoxCollider2D>("BoxCollider2D");
    kinds.RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
    kinds.RegisterComponent<RelativeJoint2D>("RelativeJoint2D");
}

}  // namespace breakroom::platform::physics2d

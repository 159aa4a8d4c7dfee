// PhysicsWorld3D: the Bullet objects of colliders, bodies and joints, built from their components.

#include "platform/physics3d/PhysicsWorld3D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics3d/BallJoint.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/ContactListener3D.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/internal/Bullet.h"

namespace breakroom::platform::physics3d {

using namespace internal;

// Builds the collider's shape and, unless it is a solid part of a body, a Bullet object of its
// own. A solid part stops after its shape and relative pose, which BuildBody then reads, so
// colliders must be built before their body. A body's trigger and a standalone collider become
// kinematic objects; the rest become static ones.
void PhysicsWorld3D::BuildCollider(Collider& c) {
    DropPairsOf(c);
    // The old object points at the old shape, so it must leave the world before _shape is replaced
    // below.
    DetachCollider(c);
    Vec3 scale = c.transform().lossyScale();
    // A mirrored transform has negative scale; the shape takes sizes only, so (-2, 1, 1) becomes
    // (2, 1, 1).
    scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    c._shape = c.MakeShape(scale);
    c._dirty = false;
    c._childIndex = -1;

    if (c._body) {
        // Pose relative to the body, taken now.
        Transform& bt = c._body->transform();
        // The inverse rotation turns a world offset into the body's frame. With the body at (1, 0,
        // 0) turned 180 degrees about Y and the centre at (2, 0, 0), the offset (1, 0, 0) becomes
        // (-1, 0, 0).
        Quat inv = bt.rotation().Inverse();
        c._localPosition = inv * (c.WorldCenter() - bt.position());
        c._localRotation = (inv * c.WorldRotation()).Normalized();
        if (!c.isTrigger)
            return;  // part of the body's shape
    }
    BulletPtr<btCollisionObject> obj(new btCollisionObject());
    obj->setCollisionShape(c._shape.get());
    obj->setUserIndex(kColliderObject);
    obj->setUserPointer(&c);
    obj->setFriction(c.friction);
    obj->setRestitution(c.bounciness);
    int flags = obj->getCollisionFlags();
    // Bullet still finds the contacts of such an object but applies no impulse for them.
    if (c.isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Static colliders leave each other out of the broadphase, as neither can move into the other.
    int group = btBroadphaseProxy::StaticFilter;
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (c._body || c.standalone()) {
        // Moves every step: a body's trigger follows its body, a controller moves itself. Both
        // meet static colliders too (a kinematic trigger reports static colliders).
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter;
        obj->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    obj->setCollisionFlags(flags);
    Vec3 p;
    Quat q;
    if (c._body) {
        Transform& bt = c._body->transform();
        p = bt.position() + bt.rotation() * c._localPosition;
        q = bt.rotation() * c._localRotation;
    } else {
        p = c.WorldCenter();
        q = c.WorldRotation();
    }
    obj->setWorldTransform(ToBt(p, q));
    obj->setInterpolationWorldTransform(obj->getWorldTransform());
    c._lastPosition = p;
    c._lastRotation = q;
    _impl->world.addCollisionObject(obj.get(), group, mask);
    // Stored before ApplyIgnores runs, because ObjectOf finds the Bullet object through _object.
    c._object = std::move(obj);
    ApplyIgnores(&c, nullptr);
}

// Replaces the Bullet body while keeping its motion. DetachBody also takes down the joints on it
// and marks the structure dirty so that they are built again.
void PhysicsWorld3D::BuildBody(Rigidbody& b) {
    Vec3 v = b._pendingVelocity, w = b._pendingAngularVelocity;
    // Read before DetachBody frees the old body. Without one, the pending velocities apply, which
    // Remove saved if the body was in the world before.
    if (b._rb) {
        v = FromBt(b._rb->getLinearVelocity());
        w = FromBt(b._rb->getAngularVelocity());
    }
    for (Collider* c : b._solid)
        DropPairsOf(*c);
    DetachBody(b);
    b._dirty = false;

    btCollisionShape* shape = nullptr;
    // The offset must be under a micrometre (1e-6 squared is 1e-12). The absolute value of w is
    // used because q and -q are the same rotation.
    auto identity = [](const Collider& c) {
        return c._localPosition.SqrMagnitude() < 1e-12f &&
               std::fabs(c._localRotation.w) > 1.0f - 1e-7f;
    };
    // A lone collider at the body's origin needs no compound; ColliderOf then returns _solid[0]
    // whatever the child index.
    if (b._solid.size() == 1 && identity(*b._solid[0])) {
        shape = b._solid[0]->_shape.get();
        b._solid[0]->_childIndex = 0;
    } else if (!b._solid.empty()) {
        // Children go in by the order of _solid, so Bullet's child index is also the index there:
        // ColliderOf maps child 2 to _solid[2]. Changing _solid without a rebuild would break that
        // match.
        b._compound.reset(new btCompoundShape(false, static_cast<int>(b._solid.size())));
        for (std::size_t i = 0; i < b._solid.size(); ++i) {
            Collider& c = *b._solid[i];
            b._compound->addChildShape(ToBt(c._localPosition, c._localRotation), c._shape.get());
            c._childIndex = static_cast<int>(i);
        }
        shape = b._compound.get();
    } else if (!b._triggers.empty() && b._triggers[0]->_shape && identity(*b._triggers[0])) {
        // Only triggers: the body takes its mass distribution from the first one (it does not
        // collide as the body; the trigger reports on its own).
        shape = b._triggers[0]->_shape.get();
    } else {
        // Bullet needs a shape even for a body without a usable collider, so a 5 cm sphere
        // supplies the inertia. The body keeps it for later rebuilds.
        if (!b._placeholder)
            b._placeholder.reset(new btSphereShape(0.05f));
        shape = b._placeholder.get();
    }

    // Bullet takes a mass of 0 as immovable, so a dynamic body with mass 0 or less gets 0.001 kg
    // instead. Kinematic bodies pass 0 on purpose.
    float mass = b.mass > 0 ? b.mass : 1e-3f;
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(b.isKinematic ? 0 : mass, nullptr, shape,
                                                  b.isKinematic ? btVector3(0, 0, 0) : inertia);
    b._rb.reset(new btRigidBody(info));
    btRigidBody& rb = *b._rb;
    rb.setUserIndex(kBodyObject);
    rb.setUserPointer(&b);
    Vec3 p = b.transform().position();
    Quat q = b.transform().rotation();
    rb.setWorldTransform(ToBt(p, q));
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so they
    // must start equal.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    b._lastPosition = p;
    b._lastRotation = q;
    // A Bullet body has a single friction and bounciness, so the first solid collider decides for
    // the whole compound.
    if (!b._solid.empty()) {
        rb.setFriction(b._solid[0]->friction);
        rb.setRestitution(b._solid[0]->bounciness);
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    rb.setSleepingThresholds(0.05f, 0.05f);
    b.ApplyProperties();
    if (!b.isKinematic) {
        rb.setLinearVelocity(ToBt(v));
        rb.setAngularVelocity(ToBt(b.freezeRotation ? Vec3{} : w));
    }
    // Bullet reads the body's flags here to choose its broadphase group and whether world gravity
    // applies, so they must be settled by now.
    _impl->world.addRigidBody(&rb);
    ApplyIgnores(nullptr, &b);
    // A body's triggers follow it: their pose relative to the body was taken when they were
    // built; rebuild them so it matches this body.
    for (Collider* c : b._triggers) {
        if (!c->_object)
            BuildCollider(*c);
    }
}

// Leaves the joint unbuilt, with no error, while either body has no Bullet body in this world;
// bodies must therefore be built before joints.
void PhysicsWorld3D::BuildJoint(BallJoint& j) {
    auto* self = j.GetComponent<Rigidbody>();
    if (!self || self->_physics != this || !self->_rb)
        return;
    Rigidbody* other = j.connectedBody.Get();
    if (other && (other->_physics != this || !other->_rb))
        return;
    // Both pivots come from one world point, so the joint starts without a gap. With unrotated
    // bodies at heights 2 and 1 and the anchor at 1.5, pivotA is 0.5 below its body and pivotB 0.5
    // above.
    Vec3 pivotWorld = j.transform().TransformPoint(j.anchor);
    Vec3 pivotA = self->rotation().Inverse() * (pivotWorld - self->position());
    if (other) {
        Vec3 pivotB = other->rotation().Inverse() * (pivotWorld - other->position());
        j._constraint.reset(
            new BallConstraint(*self->_rb, *other->_rb, ToBt(pivotA), ToBt(pivotB)));
    } else {
        j._constraint.reset(new BallConstraint(*self->_rb, ToBt(pivotA)));
    }
    j._builtFor = self;
    // Bullet's flag means the opposite of enableCollision: true turns off collisions between the
    // two linked bodies.
    _impl->world.addConstraint(j._constraint.get(), !j.enableCollision);
}

}  // namespace breakroom::platform::physics3d

// PhysicsWorld3D: poses into Bullet before a step (moved objects, kinematic targets) and back out
// to the transforms after it.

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

namespace {

// The squared limit 1e-10 is a distance of 1e-5. The dot product is taken without its sign because
// q and -q are the same rotation.
bool Moved(Vec3 a, Vec3 b, Quat qa, Quat qb) {
    if ((a - b).SqrMagnitude() > 1e-10f)
        return true;
    return std::fabs(Quat::Dot(qa, qb)) < 1.0f - 1e-7f;
}

}  // namespace

// Bodies are placed before colliders, as the second loop derives collider poses from the bodies'
// Bullet transforms.
void PhysicsWorld3D::SyncPosesIn(float dt) {
    for (Rigidbody* b : _bodies) {
        if (!b->_rb)
            continue;
        btRigidBody& rb = *b->_rb;
        Transform& t = b->transform();
        // Position and rotation targets are independent: with only one set, the other value comes
        // from the transform.
        Vec3 p = b->_hasMoveTarget ? b->_movePosition : t.position();
        Quat q = b->_hasMoveRotation ? b->_moveRotation : t.rotation();
        if (b->isKinematic) {
            // Bullet works out the kinematic velocity from the last pose to this one.
            rb.setWorldTransform(ToBt(p, q));
            b->_lastPosition = p;
            b->_lastRotation = q;
            if (b->_hasMoveTarget || b->_hasMoveRotation) {
                t.SetPosition(p);
                t.SetRotation(q);
                // A move target serves one step and is then dropped.
                b->_hasMoveTarget = b->_hasMoveRotation = false;
            }
        } else if (b->_hasMoveTarget || b->_hasMoveRotation ||
                   Moved(p, b->_lastPosition, q, b->_lastRotation)) {
            rb.setWorldTransform(ToBt(p, q));
            // Keeps Bullet's interpolation pose in line with the jump instead of leaving it at the
            // old place.
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            // A sleeping body would not be simulated at its new place, and SyncPosesOut would skip
            // it.
            rb.activate(true);
            b->_lastPosition = p;
            b->_lastRotation = q;
            b->_hasMoveTarget = b->_hasMoveRotation = false;
        }
        // Saved for GatherContacts, which needs the speed from before the impact.
        b->_preStepVelocity = FromBt(rb.getLinearVelocity());
        if (dt != b->_dampedFor)
            b->ApplyProperties();  // drag depends on the step length
    }
    for (Collider* c : _colliders) {
        if (!c->_object)
            continue;
        Vec3 p;
        Quat q;
        if (c->_body) {
            if (!c->_body->_rb)
                continue;
            const btTransform& bt = c->_body->_rb->getWorldTransform();
            Vec3 bp = FromBt(bt.getOrigin());
            Quat bq = FromBt(bt.getRotation());
            // With the body at (1,0,0) turned 180 degrees about y, a local position of (0,0,2)
            // becomes (1,0,-2).
            p = bp + bq * c->_localPosition;
            q = bq * c->_localRotation;
        } else {
            p = c->WorldCenter();
            q = c->WorldRotation();
        }
        if (Moved(p, c->_lastPosition, q, c->_lastRotation)) {
            c->_object->setWorldTransform(ToBt(p, q));
            c->_lastPosition = p;
            c->_lastRotation = q;
        }
    }
}

void PhysicsWorld3D::SyncPosesOut() {
    for (Rigidbody* b : _bodies) {
        // Kinematic bodies take their pose from the transform, not the reverse, and a sleeping
        // body has no new pose to copy.
        if (!b->_rb || b->isKinematic || !b->_rb->isActive())
            continue;
        const btTransform& bt = b->_rb->getWorldTransform();
        Vec3 p = FromBt(bt.getOrigin());
        Quat q = FromBt(bt.getRotation());
        Transform& t = b->transform();
        if (t.parent()) {
            t.SetPosition(p);
            t.SetRotation(q);
        } else {
            // A root: world and local placement are the same, skip the matrix work.
            t.SetLocalPosition(p);
            t.SetLocalRotation(q);
        }
        // Without this the next SyncPosesIn would take the step's own result for a move made from
        // outside, and would reposition and wake the body.
        b->_lastPosition = p;
        b->_lastRotation = q;
    }
}

}  // namespace breakroom::platform::physics3d

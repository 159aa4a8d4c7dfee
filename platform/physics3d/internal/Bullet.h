#pragma once
// Internal to platform/physics3d: Bullet's headers, conversions between our math types and
// Bullet's, and the Bullet objects a PhysicsWorld3D owns. Nothing outside this module includes
// this header.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics3d/Collision.h"
#include "platform/physics3d/PhysicsWorld3D.h"

namespace breakroom::platform::physics3d::internal {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vec3 p, Quat q) {
    return btTransform(ToBt(q), ToBt(p));
}

// What a Bullet collision object stands for, kept in its user index.
enum ObjectKind : int { kNone = 0, kColliderObject = 1, kBodyObject = 2 };

// The body a Bullet rigid body was built for, or null.
inline Rigidbody* BodyOf(const btCollisionObject& o) {
    return o.getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(o.getUserPointer()) : nullptr;
}
// The collider a standalone Bullet object (a collider without a body) was built for, or null.
inline Collider* StandaloneOf(const btCollisionObject& o) {
    return o.getUserIndex() == kColliderObject ? static_cast<Collider*>(o.getUserPointer())
                                               : nullptr;
}

}  // namespace breakroom::platform::physics3d::internal

namespace breakroom::platform::physics3d {

// Pairs of colliders in contact after a step, ordered by the colliders' instance ids.
struct PhysicsWorld3D::PairRecord {
    Collider* a = nullptr;  // the collider with the lower instance id
    Collider* b = nullptr;
    std::uint64_t idA = 0, idB = 0;
    bool trigger = false;
    std::uint32_t first = 0, count = 0;  // its points in Impl::points, from a's side
    Vec3 relativeVelocity;               // b's velocity relative to a's, before the step
    Vec3 impulseOnA;
};

class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, PhysicsWorld3D& owner,
                        bool (*allowed)(const PhysicsWorld3D&, const btCollisionObject&,
                                        const btCollisionObject&))
        : btCollisionDispatcher(config), _owner(owner), _allowed(allowed) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && _allowed(_owner, *a, *b);
    }

private:
    PhysicsWorld3D& _owner;
    bool (*_allowed)(const PhysicsWorld3D&, const btCollisionObject&, const btCollisionObject&);
};

// A ball joint. The solver asks every joint for its Jacobian at each step's setup, but a
// point-to-point joint fills it only for Bullet's old per-joint solver, which is never used
// here (the rows come from getInfo2): skipping it leaves the step bit for bit the same. The
// solver zeroes the applied impulse itself right after; it is zeroed here too.
class BallConstraint final : public btPoint2PointConstraint {
public:
    using btPoint2PointConstraint::btPoint2PointConstraint;
    void buildJacobian() override { internalSetAppliedImpulse(0); }
};

struct PhysicsWorld3D::Impl {
    struct RawPoint {
        std::uint64_t idA, idB;
        std::uint32_t order;  // keeps the sort stable without a buffer
        Collider* a;
        Collider* b;
        bool trigger;
        ContactPoint point;  // from a's side
        Vec3 impulseOnA;
    };

    Impl(PhysicsWorld3D& owner,
         bool (*allowed)(const PhysicsWorld3D&, const btCollisionObject&, const btCollisionObject&))
        : dispatcher(&config, owner, allowed), world(&dispatcher, &broadphase, &solver, &config) {}

    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    std::vector<RawPoint> raw;
    std::vector<PairRecord> current, previous;
    std::vector<ContactPoint> points;    // the current pairs' points
    std::vector<ContactPoint> oriented;  // one side's view of a pair's points, for delivery
};

}  // namespace breakroom::platform::physics3d

// PhysicsWorld3D queries: rays, sphere casts, the character sweep and overlaps.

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

// ---- queries ----

namespace {

// The world's (private) ColliderOf, handed over by the query that makes the filter.
using ColliderLookup = Collider* (PhysicsWorld3D::*)(const btCollisionObject&, int) const;

// What rays and sweeps share: the collider a hit stands for, kept when it is on the mask's
// layers and not a trigger unless triggers count.
struct QueryFilter {
    const PhysicsWorld3D& world;
    ColliderLookup lookup;
    LayerMask mask;
    bool triggers;
    Collider* hit = nullptr;

    Collider* Accept(const btCollisionObject& o,
                     const btCollisionWorld::LocalShapeInfo* shape) const {
        const int child = shape ? shape->m_triangleIndex : -1;
        Collider* c = (world.*lookup)(o, child);
        if (!c || !Counts(*c))
            return nullptr;
        return c;
    }
    bool Counts(const Collider& c) const {
        return mask.Contains(c.layer()) && (!c.isTrigger || triggers);
    }
    // Whether Accept could take any hit on `o`, asked before the narrow phase runs on it: a
    // ray through a character's own muscles, or past colliders of other layers, then costs
    // nothing. A body passes when one of its colliders could.
    bool MayAccept(const btCollisionObject& o) const {
        if (const Collider* c = StandaloneOf(o))
            return Counts(*c);
        if (const Rigidbody* b = BodyOf(o))
            return std::any_of(b->solidColliders().begin(), b->solidColliders().end(),
                               [this](const Collider* c) { return Counts(*c); });
        return false;
    }
};

struct FilteredRay final : btCollisionWorld::ClosestRayResultCallback, QueryFilter {
    FilteredRay(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestRayResultCallback(from, to), QueryFilter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestRayResultCallback::needsCollision(proxy) &&
               MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = Accept(*r.m_collisionObject, r.m_localShapeInfo);
        if (!c)
            return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct FilteredSweep final : btCollisionWorld::ClosestConvexResultCallback, QueryFilter {
    FilteredSweep(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestConvexResultCallback(from, to), QueryFilter(filter) {}
    // Objects no hit could be taken from, and those of the sweeping character's own hierarchy,
    // are dropped here, before the narrow phase runs on them. The character's own go by the
    // object that owns the Bullet object (a body holds only colliders of its own object and
    // below, so all of them are the character's or none).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy))
            return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!MayAccept(*o))
            return false;
        if (!ignoreRoot)
            return true;
        const SceneObject* owner = nullptr;
        if (const Collider* c = StandaloneOf(*o))
            owner = &c->gameObject();
        else if (const Rigidbody* b = BodyOf(*o))
            owner = &b->gameObject();
        return !owner || !IsUnder(*owner, *ignoreRoot);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c = Accept(*r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c)
            return m_closestHitFraction;
        // A surface the sweep slides along or moves away from does not stop it (a capsule
        // standing on the floor walks on).
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        if (n.dot(m_convexToWorld - m_convexFromWorld) > -1e-6f)
            return m_closestHitFraction;
        hit = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    static bool IsUnder(const SceneObject& o, const SceneObject& root) {
        return &o == &root || o.IsChildOf(root);
    }
    const SceneObject* ignoreRoot = nullptr;
};

const SceneObject& RootOf(const SceneObject& o) {
    const SceneObject* r = &o;
    while (r->parent())
        r = r->parent();
    return *r;
}

constexpr float kFar = 1e6f;

}  // namespace

bool PhysicsWorld3D::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                             LayerMask layerMask, QueryTriggerInteraction triggers) {
    SyncStructure();
    Vec3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0))
        return false;
    float len = std::min(maxDistance, kFar);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
    FilteredRay cb(from, to,
                   {*this, &PhysicsWorld3D::ColliderOf, layerMask, HitsTriggers(triggers)});
    _impl->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit)
        return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = cb.m_closestHitFraction * len;
    hit.collider = cb.hit;
    hit.rigidbody = cb.hit->attachedRigidbody();
    return true;
}

bool PhysicsWorld3D::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                                float maxDistance, LayerMask layerMask,
                                QueryTriggerInteraction triggers) {
    SyncStructure();
    Vec3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0) || !(radius > 0))
        return false;
    float len = std::min(maxDistance, kFar);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
    FilteredSweep cb(from.getOrigin(), to.getOrigin(),
                     {*this, &PhysicsWorld3D::ColliderOf, layerMask, HitsTriggers(triggers)});
    _impl->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.hit)
        return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = cb.m_closestHitFraction * len;
    hit.collider = cb.hit;
    hit.rigidbody = cb.hit->attachedRigidbody();
    return true;
}

bool PhysicsWorld3D::SweepController(const Collider& self, Vec3 from, Vec3 motion, float radius,
                                     float halfSegment, LayerMask mask, RaycastHit& hit,
                                     float& fraction) {
    SyncStructure();
    fraction = 1;
    float len = motion.Magnitude();
    if (len < 1e-6f)
        return false;
    btCapsuleShape capsule(radius, halfSegment * 2);
    Quat q = self.transform().rotation();
    btTransform a(ToBt(q), ToBt(from));
    btTransform b(ToBt(q), ToBt(from + motion));
    FilteredSweep cb(a.getOrigin(), b.getOrigin(),
                     {*this, &PhysicsWorld3D::ColliderOf, mask, false});
    // The character's own colliders (the whole hierarchy it is part of) never stop it.
    cb.ignoreRoot = &RootOf(self.gameObject());
    _impl->world.convexSweepTest(&capsule, a, b, cb);
    if (!cb.hasHit() || !cb.hit)
        return false;
    fraction = cb.m_closestHitFraction;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = fraction * len;
    hit.collider = cb.hit;
    hit.rigidbody = cb.hit->attachedRigidbody();
    return true;
}

int PhysicsWorld3D::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                                  LayerMask layerMask, QueryTriggerInteraction triggers) {
    SyncStructure();
    out.clear();
    if (!(radius >= 0))
        return 0;
    const bool withTriggers = HitsTriggers(triggers);
    const float r2 = radius * radius;
    for (Collider* c : _colliders) {
        if (!layerMask.Contains(c->layer()) || (c->isTrigger && !withTriggers))
            continue;
        if ((c->ClosestPoint(center) - center).SqrMagnitude() <= r2)
            out.push_back(c);
    }
    return static_cast<int>(out.size());
}

std::vector<Collider*> PhysicsWorld3D::OverlapSphere(Vec3 center, float radius, LayerMask layerMask,
                                                     QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

}  // namespace breakroom::platform::physics3d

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

// Solid colliders this close count as touching, as the contact offset of common engines.
constexpr float kContactOffset = 0.01f;
// Bullet's default of 10 lets jointed chains (ragdolls) stretch visibly under load.
constexpr int kSolverIterations = 20;

// Two colliders combine their friction and bounciness by the mean, as game engines do
// (Bullet's own default multiplies them).
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool Moved(Vec3 a, Vec3 b, Quat qa, Quat qb) {
    if ((a - b).SqrMagnitude() > 1e-10f)
        return true;
    return std::fabs(Quat::Dot(qa, qb)) < 1.0f - 1e-7f;
}

Rigidbody* BodyOf(const btCollisionObject& o) {
    return o.getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(o.getUserPointer()) : nullptr;
}
Collider* StandaloneOf(const btCollisionObject& o) {
    return o.getUserIndex() == kColliderObject ? static_cast<Collider*>(o.getUserPointer())
                                               : nullptr;
}

}  // namespace

void BulletDelete::operator()(btCollisionShape* p) const {
    delete p;
}
void BulletDelete::operator()(btCompoundShape* p) const {
    delete p;
}
void BulletDelete::operator()(btCollisionObject* p) const {
    delete p;
}
void BulletDelete::operator()(btRigidBody* p) const {
    delete p;
}
void BulletDelete::operator()(btTypedConstraint* p) const {
    delete p;
}

Transform& RaycastHit::transform() const {
    return collider->transform();
}

PhysicsWorld3D::PhysicsWorld3D(engine::World& world) : _world(world) {
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gCalculateCombinedRestitutionCallback = &MeanRestitution;
    _impl = std::make_unique<Impl>(
        *this, [](const PhysicsWorld3D& self, const btCollisionObject& a,
                  const btCollisionObject& b) { return self.PairAllowed(a, b); });
    _impl->world.setGravity(ToBt(_gravity));
    _impl->world.getSolverInfo().m_numIterations = kSolverIterations;
    for (auto& row : _matrix)
        row = 0xffffffffu;
    IgnoreLayerCollision(layers::kCharacter, layers::kBall);
    IgnoreLayerCollision(layers::kCharacter, layers::kRagdoll);
    _lastStep = world.time.fixedDeltaTime();
}

PhysicsWorld3D::~PhysicsWorld3D() {
    // Components normally leave on disable; a world torn down with live ones lets go here.
    for (BallJoint* j : _joints) {
        DetachJoint(*j);
        j->_physics = nullptr;
    }
    for (Collider* c : _colliders) {
        DetachCollider(*c);
        c->_physics = nullptr;
        c->_body = nullptr;
    }
    for (Rigidbody* b : _bodies) {
        DetachBody(*b);
        b->_physics = nullptr;
    }
}

void PhysicsWorld3D::SetGravity(Vec3 g) {
    _gravity = g;
    _impl->world.setGravity(ToBt(g));
}

void PhysicsWorld3D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        _world.log.Error("IgnoreLayerCollision: layers {} and {} must be within 0..31", a, b);
        return;
    }
    if (ignore) {
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    } else {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    }
}

bool PhysicsWorld3D::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount)
        return false;
    return !LayersCollide(a, b);
}

btCollisionObject* PhysicsWorld3D::ObjectOf(Collider& c) {
    if (c._object)
        return c._object.get();
    return c._body && c._body->_rb ? c._body->_rb.get() : nullptr;
}

void PhysicsWorld3D::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    SyncStructure();
    btCollisionObject* oa = ObjectOf(a);
    btCollisionObject* ob = ObjectOf(b);
    if (!oa || !ob || oa == ob) {
        _world.log.Error("IgnoreCollision: '{}' and '{}' must be enabled colliders of two bodies",
                         a.gameObject().Path(), b.gameObject().Path());
        return;
    }
    std::erase_if(_ignored, [&](const IgnoredPair& p) {
        return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a);
    });
    if (ignore)
        _ignored.push_back({&a, &b});
    oa->setIgnoreCollisionCheck(ob, ignore);
    ob->setIgnoreCollisionCheck(oa, ignore);
}

// A rebuilt Bullet object starts without the pairs it ignored: tell it again.
void PhysicsWorld3D::ApplyIgnores(const Collider* c, const Rigidbody* b) {
    for (const IgnoredPair& p : _ignored) {
        bool involved =
            (c && (p.a == c || p.b == c)) ||
            (b && ((p.a->_body == b && !p.a->_object) || (p.b->_body == b && !p.b->_object)));
        if (!involved)
            continue;
        btCollisionObject* oa = ObjectOf(*p.a);
        btCollisionObject* ob = ObjectOf(*p.b);
        if (oa && ob && oa != ob) {
            oa->setIgnoreCollisionCheck(ob, true);
            ob->setIgnoreCollisionCheck(oa, true);
        }
    }
}

void PhysicsWorld3D::SwitchKind(Rigidbody& b) {
    btRigidBody& rb = *b._rb;
    _impl->world.removeRigidBody(&rb);
    if (b.isKinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        float mass = b.mass > 0 ? b.mass : 1e-3f;
        btVector3 inertia(0, 0, 0);
        rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(mass, inertia);
        rb.updateInertiaTensor();
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
        // Bullet worked out the kinematic velocity each step: the body goes on with it.
    }
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    b.ApplyProperties();
    _impl->world.addRigidBody(&rb);
}

// ---- registration ----

void PhysicsWorld3D::Add(Collider& c) {
    c._physics = this;
    c._dirty = true;
    _colliders.push_back(&c);
    _structureDirty = true;
}

void PhysicsWorld3D::Remove(Collider& c) {
    DropPairsOf(c);
    std::erase_if(_ignored, [&](const IgnoredPair& p) { return p.a == &c || p.b == &c; });
    DetachCollider(c);
    if (c._body) {
        c._body->_dirty = true;
        c._body = nullptr;
    }
    std::erase(_colliders, &c);
    c._physics = nullptr;
    _structureDirty = true;
}

void PhysicsWorld3D::Add(Rigidbody& b) {
    b._physics = this;
    b._dirty = true;
    b._lastPosition = b.transform().position();
    b._lastRotation = b.transform().rotation();
    _bodies.push_back(&b);
    _structureDirty = true;
}

void PhysicsWorld3D::Remove(Rigidbody& b) {
    // Its colliders become static (or join a body above) at the next structure pass.
    for (Collider* c : b._solid) {
        DropPairsOf(*c);
        c->_body = nullptr;
        c->_dirty = true;
    }
    for (Collider* c : b._triggers) {
        DropPairsOf(*c);
        c->_body = nullptr;
        c->_dirty = true;
    }
    for (BallJoint* j : _joints) {
        if (j->_builtFor == &b || (j->_constraint && j->connectedBody.Get() == &b))
            DetachJoint(*j);
    }
    if (b._rb) {
        b._pendingVelocity = FromBt(b._rb->getLinearVelocity());
        b._pendingAngularVelocity = FromBt(b._rb->getAngularVelocity());
    }
    DetachBody(b);
    b._solid.clear();
    b._triggers.clear();
    std::erase(_bodies, &b);
    b._physics = nullptr;
    _structureDirty = true;
}

void PhysicsWorld3D::Add(BallJoint& j) {
    j._physics = this;
    _joints.push_back(&j);
    _structureDirty = true;
}

void PhysicsWorld3D::Remove(BallJoint& j) {
    DetachJoint(j);
    std::erase(_joints, &j);
    j._physics = nullptr;
}

void PhysicsWorld3D::DetachCollider(Collider& c) {
    if (c._object) {
        _impl->world.removeCollisionObject(c._object.get());
        c._object.reset();
    }
}

void PhysicsWorld3D::DetachBody(Rigidbody& b) {
    // Joints hold pointers to the Bullet body: they go first.
    for (BallJoint* j : _joints) {
        if (j->_constraint && (j->_builtFor == &b || j->connectedBody.Get() == &b))
            DetachJoint(*j);
    }
    if (b._rb) {
        _impl->world.removeRigidBody(b._rb.get());
        b._rb.reset();
    }
    b._compound.reset();
}

void PhysicsWorld3D::DetachJoint(BallJoint& j) {
    if (j._constraint) {
        _impl->world.removeConstraint(j._constraint.get());
        j._constraint.reset();
        j._builtFor = nullptr;
        _structureDirty = true;  // rebuilt when both bodies are back
    }
}

void PhysicsWorld3D::DropPairsOf(const Collider& c) {
    for (auto* list : {&_impl->current, &_impl->previous}) {
        for (PairRecord& p : *list) {
            if (p.a == &c || p.b == &c) {
                p.a = nullptr;
                p.b = nullptr;
            }
        }
    }
}

// ---- building ----

void PhysicsWorld3D::SyncStructure() {
    if (!_structureDirty)
        return;
    _structureDirty = false;

    // Which body each collider belongs to now.
    std::vector<Collider*> moved;
    for (Collider* c : _colliders) {
        Rigidbody* owner = nullptr;
        if (!c->standalone()) {
            for (SceneObject* o = &c->gameObject(); o && !owner; o = o->parent()) {
                if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->_physics == this)
                    owner = rb;
            }
        }
        if (owner != c->_body) {
            if (c->_body)
                c->_body->_dirty = true;
            if (owner)
                owner->_dirty = true;
            c->_body = owner;
            c->_dirty = true;
        }
        if (c->_dirty && owner && !c->isTrigger)
            owner->_dirty = true;
    }
    // Shapes and standalone objects of changed colliders; their listeners are looked up now
    // rather than on their first contact, which would allocate in the middle of play.
    for (Collider* c : _colliders) {
        if (c->_dirty) {
            BuildCollider(*c);
            RefreshListeners(*c);
        }
    }
    // Bodies whose make-up changed, with their colliders in enabling order.
    for (Rigidbody* b : _bodies) {
        if (!b->_dirty)
            continue;
        b->_solid.clear();
        b->_triggers.clear();
        for (Collider* c : _colliders) {
            if (c->_body == b)
                (c->isTrigger ? b->_triggers : b->_solid).push_back(c);
        }
        BuildBody(*b);
    }
    for (BallJoint* j : _joints) {
        if (!j->_constraint)
            BuildJoint(*j);
    }
}

void PhysicsWorld3D::ReserveContacts() {
    // Room for every collider touching a couple of others with full manifolds, so that the
    // contact buffers reach their size when bodies join rather than when a pile-up first
    // happens. They only grow: a crowded moment keeps its capacity for the next one.
    if (_colliders.size() == _reservedFor)
        return;
    _reservedFor = _colliders.size();
    Impl& m = *_impl;
    const std::size_t pairs = 2 * _colliders.size() + 16;
    const std::size_t points = 4 * pairs;
    m.current.reserve(pairs);
    m.previous.reserve(pairs);
    m.raw.reserve(points);
    m.points.reserve(points);
    m.oriented.reserve(64);
}

void PhysicsWorld3D::BuildCollider(Collider& c) {
    DropPairsOf(c);
    DetachCollider(c);
    Vec3 scale = c.transform().lossyScale();
    scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    c._shape = c.MakeShape(scale);
    c._dirty = false;
    c._childIndex = -1;

    if (c._body) {
        // Pose relative to the body, taken now.
        Transform& bt = c._body->transform();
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
    if (c.isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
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
    c._object = std::move(obj);
    ApplyIgnores(&c, nullptr);
}

void PhysicsWorld3D::BuildBody(Rigidbody& b) {
    Vec3 v = b._pendingVelocity, w = b._pendingAngularVelocity;
    if (b._rb) {
        v = FromBt(b._rb->getLinearVelocity());
        w = FromBt(b._rb->getAngularVelocity());
    }
    for (Collider* c : b._solid)
        DropPairsOf(*c);
    DetachBody(b);
    b._dirty = false;

    btCollisionShape* shape = nullptr;
    auto identity = [](const Collider& c) {
        return c._localPosition.SqrMagnitude() < 1e-12f &&
               std::fabs(c._localRotation.w) > 1.0f - 1e-7f;
    };
    if (b._solid.size() == 1 && identity(*b._solid[0])) {
        shape = b._solid[0]->_shape.get();
        b._solid[0]->_childIndex = 0;
    } else if (!b._solid.empty()) {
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
        if (!b._placeholder)
            b._placeholder.reset(new btSphereShape(0.05f));
        shape = b._placeholder.get();
    }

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
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    b._lastPosition = p;
    b._lastRotation = q;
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
    _impl->world.addRigidBody(&rb);
    ApplyIgnores(nullptr, &b);
    // A body's triggers follow it: their pose relative to the body was taken when they were
    // built; rebuild them so it matches this body.
    for (Collider* c : b._triggers) {
        if (!c->_object)
            BuildCollider(*c);
    }
}

void PhysicsWorld3D::BuildJoint(BallJoint& j) {
    auto* self = j.GetComponent<Rigidbody>();
    if (!self || self->_physics != this || !self->_rb)
        return;
    Rigidbody* other = j.connectedBody.Get();
    if (other && (other->_physics != this || !other->_rb))
        return;
    Vec3 pivotWorld = j.transform().TransformPoint(j.anchor);
    Vec3 pivotA = self->rotation().Inverse() * (pivotWorld - self->position());
    if (other) {
        Vec3 pivotB = other->rotation().Inverse() * (pivotWorld - other->position());
        j._constraint.reset(
            new btPoint2PointConstraint(*self->_rb, *other->_rb, ToBt(pivotA), ToBt(pivotB)));
    } else {
        j._constraint.reset(new btPoint2PointConstraint(*self->_rb, ToBt(pivotA)));
    }
    j._builtFor = self;
    _impl->world.addConstraint(j._constraint.get(), !j.enableCollision);
}

// ---- filtering ----

Collider* PhysicsWorld3D::ColliderOf(const btCollisionObject& o, int childIndex) const {
    if (Collider* c = StandaloneOf(o))
        return c;
    Rigidbody* b = BodyOf(o);
    if (!b || b->_solid.empty())
        return nullptr;
    if (!b->_compound)
        return b->_solid[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(b->_solid.size()))
        return nullptr;
    return b->_solid[static_cast<std::size_t>(childIndex)];
}

bool PhysicsWorld3D::PairAllowed(const btCollisionObject& a, const btCollisionObject& b) const {
    auto layerOf = [](const btCollisionObject& o) {
        if (Collider* c = StandaloneOf(o))
            return c->layer();
        if (Rigidbody* r = BodyOf(o))
            return r->_solid.empty() ? -1 : r->gameObject().layer();
        return -1;
    };
    auto bodyOf = [](const btCollisionObject& o) -> const Rigidbody* {
        if (Collider* c = StandaloneOf(o))
            return c->_body;
        return BodyOf(o);
    };
    const Rigidbody* ba = bodyOf(a);
    if (ba && ba == bodyOf(b))
        return false;  // parts of one body
    int la = layerOf(a), lb = layerOf(b);
    if (la < 0 || lb < 0)
        return false;
    return LayersCollide(la, lb);
}

// ---- stepping ----

void PhysicsWorld3D::Simulate(float seconds) {
    if (!(seconds > 0))
        return;
    if (_delivering) {
        _world.log.Error("PhysicsWorld3D: a step was asked for from inside a contact report");
        return;
    }
    SyncStructure();
    // Here, not in SyncStructure: a query from inside a contact report syncs the structure,
    // and the pair lists being walked must not move.
    ReserveContacts();
    _lastStep = seconds;
    SyncPosesIn(seconds);
    _impl->world.stepSimulation(seconds, 0, seconds);
    ++_stepCount;
    SyncPosesOut();
    GatherContacts();
    DeliverContacts();
}

void PhysicsWorld3D::SyncPosesIn(float dt) {
    for (Rigidbody* b : _bodies) {
        if (!b->_rb)
            continue;
        btRigidBody& rb = *b->_rb;
        Transform& t = b->transform();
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
                b->_hasMoveTarget = b->_hasMoveRotation = false;
            }
        } else if (b->_hasMoveTarget || b->_hasMoveRotation ||
                   Moved(p, b->_lastPosition, q, b->_lastRotation)) {
            rb.setWorldTransform(ToBt(p, q));
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            rb.activate(true);
            b->_lastPosition = p;
            b->_lastRotation = q;
            b->_hasMoveTarget = b->_hasMoveRotation = false;
        }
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
        b->_lastPosition = p;
        b->_lastRotation = q;
    }
}

void PhysicsWorld3D::GatherContacts() {
    Impl& m = *_impl;
    std::swap(m.previous, m.current);
    m.current.clear();
    m.points.clear();
    m.raw.clear();

    btDispatcher& d = m.dispatcher;
    const int manifolds = d.getNumManifolds();
    std::uint32_t order = 0;
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* man = d.getManifoldByIndexInternal(i);
        const int n = man->getNumContacts();
        if (n == 0)
            continue;
        const btCollisionObject& o0 = *man->getBody0();
        const btCollisionObject& o1 = *man->getBody1();
        if (!PairAllowed(o0, o1))
            continue;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            const bool trigger = c0->isTrigger || c1->isTrigger;
            if (pt.getDistance() > (trigger ? 0.0f : kContactOffset))
                continue;
            if (trigger) {
                // Triggers report only when one side moves: a body or a controller.
                if (!c0->_body && !c0->standalone() && !c1->_body && !c1->standalone())
                    continue;
            } else {
                // Solid contacts report only when one side is a dynamic body.
                bool dyn0 = c0->_body && !c0->_body->isKinematic;
                bool dyn1 = c1->_body && !c1->_body->isKinematic;
                if (!dyn0 && !dyn1)
                    continue;
            }
            Impl::RawPoint r;
            Vec3 normalOnB = FromBt(pt.m_normalWorldOnB);  // from o1 towards o0
            Vec3 mid = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            Vec3 impulseOn0 = normalOnB * pt.getAppliedImpulse();
            bool swap = c1->GetInstanceID() < c0->GetInstanceID();
            r.a = swap ? c1 : c0;
            r.b = swap ? c0 : c1;
            r.idA = r.a->GetInstanceID();
            r.idB = r.b->GetInstanceID();
            r.order = order++;
            r.trigger = trigger;
            r.point.point = mid;
            r.point.normal = swap ? -normalOnB : normalOnB;
            r.point.separation = pt.getDistance();
            r.point.thisCollider = r.a;
            r.point.otherCollider = r.b;
            r.impulseOnA = swap ? -impulseOn0 : impulseOn0;
            m.raw.push_back(r);
        }
    }
    std::sort(m.raw.begin(), m.raw.end(), [](const Impl::RawPoint& x, const Impl::RawPoint& y) {
        if (x.idA != y.idA)
            return x.idA < y.idA;
        if (x.idB != y.idB)
            return x.idB < y.idB;
        return x.order < y.order;
    });
    auto velocityOf = [](const Collider* c) {
        return c->_body ? c->_body->_preStepVelocity : Vec3{};
    };
    for (const Impl::RawPoint& r : m.raw) {
        if (m.current.empty() || m.current.back().idA != r.idA || m.current.back().idB != r.idB) {
            PairRecord p;
            p.a = r.a;
            p.b = r.b;
            p.idA = r.idA;
            p.idB = r.idB;
            p.trigger = r.trigger;
            p.first = static_cast<std::uint32_t>(m.points.size());
            p.relativeVelocity = velocityOf(r.b) - velocityOf(r.a);
            m.current.push_back(p);
        }
        PairRecord& p = m.current.back();
        m.points.push_back(r.point);
        p.count++;
        p.impulseOnA += r.impulseOnA;
    }
}

namespace {

enum class Phase { Enter, Stay, Exit };

}  // namespace

void PhysicsWorld3D::RefreshListeners(Collider& self) {
    SceneObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* b = self.attachedRigidbody(); b && &b->gameObject() != objects[0])
        objects[1] = &b->gameObject();
    // Still right when every component is the one seen last time, in the same order.
    auto& cache = self._listeners;
    std::size_t k = 0;
    bool same = true;
    for (SceneObject* o : objects) {
        if (!o)
            continue;
        for (const auto& c : o->components()) {
            if (k >= cache.size() || cache[k].id != c->GetInstanceID()) {
                same = false;
                break;
            }
            ++k;
        }
        if (!same)
            break;
    }
    if (same && k == cache.size())
        return;
    cache.clear();
    for (SceneObject* o : objects) {
        if (!o)
            continue;
        for (const auto& c : o->components())
            cache.push_back(
                {c->GetInstanceID(), c.get(), dynamic_cast<IContactListener3D*>(c.get())});
    }
}

template <typename Fn>
void PhysicsWorld3D::ForEachListener(Collider& self, Fn&& fn) {
    RefreshListeners(self);
    const std::size_t n = self._listeners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Collider::ListenerEntry& e = self._listeners[i];
        if (!e.listener || !e.component->IsAlive() ||
            !e.component->gameObject().activeInHierarchy())
            continue;
        fn(*e.listener);
        if (!self.registered())
            return;  // the collider left during a report: it hears no more
    }
}

void PhysicsWorld3D::DeliverContacts() {
    Impl& m = *_impl;
    _delivering = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_delivering};

    auto report = [&](PairRecord& p, Phase phase, bool sideA) {
        Collider* self = sideA ? p.a : p.b;
        Collider* other = sideA ? p.b : p.a;
        if (!self || !other)
            return;
        if (p.trigger) {
            ForEachListener(*self, [&](IContactListener3D& l) {
                if (!other->registered())
                    return;
                switch (phase) {
                    case Phase::Enter:
                        l.OnTriggerEnter(*other);
                        break;
                    case Phase::Stay:
                        l.OnTriggerStay(*other);
                        break;
                    case Phase::Exit:
                        l.OnTriggerExit(*other);
                        break;
                }
            });
            return;
        }
        Collision c;
        c.collider = other;
        c.rigidbody = other->attachedRigidbody();
        c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other->gameObject();
        c.relativeVelocity = sideA ? p.relativeVelocity : -p.relativeVelocity;
        c.impulse = sideA ? p.impulseOnA : -p.impulseOnA;
        if (Rigidbody* own = self->attachedRigidbody(); own && own->_rb)
            c.bodyVelocity = FromBt(own->_rb->getLinearVelocity());
        if (phase != Phase::Exit) {
            m.oriented.clear();
            for (std::uint32_t i = 0; i < p.count; ++i) {
                ContactPoint cp = m.points[p.first + i];
                if (!sideA) {
                    cp.normal = -cp.normal;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
                m.oriented.push_back(cp);
            }
            c.contacts = m.oriented;
        }
        ForEachListener(*self, [&](IContactListener3D& l) {
            if (!other->registered())
                return;
            switch (phase) {
                case Phase::Enter:
                    l.OnCollisionEnter(c);
                    break;
                case Phase::Stay:
                    l.OnCollisionStay(c);
                    break;
                case Phase::Exit:
                    l.OnCollisionExit(c);
                    break;
            }
        });
    };
    auto both = [&](PairRecord& p, Phase phase) {
        report(p, phase, true);
        report(p, phase, false);
    };

    // Walk both sorted lists together: new pairs enter, kept pairs stay, gone pairs exit.
    std::size_t i = 0, j = 0;
    auto less = [](const PairRecord& x, const PairRecord& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    };
    while (i < m.current.size() || j < m.previous.size()) {
        if (j >= m.previous.size() || (i < m.current.size() && less(m.current[i], m.previous[j]))) {
            both(m.current[i++], Phase::Enter);
        } else if (i >= m.current.size() || less(m.previous[j], m.current[i])) {
            both(m.previous[j++], Phase::Exit);
        } else {
            PairRecord& cur = m.current[i++];
            PairRecord& prev = m.previous[j++];
            if (cur.trigger != prev.trigger) {
                // A collider became a trigger (or stopped being one) while touching.
                both(prev, Phase::Exit);
                both(cur, Phase::Enter);
            } else {
                both(cur, Phase::Stay);
            }
        }
    }
}

// ---- queries ----

namespace {

struct FilteredRay final : btCollisionWorld::ClosestRayResultCallback {
    FilteredRay(const btVector3& from, const btVector3& to, const PhysicsWorld3D& w,
                Collider* (*lookup)(const PhysicsWorld3D&, const btCollisionObject&, int),
                LayerMask mask, bool triggers)
        : ClosestRayResultCallback(from, to),
          world(w),
          lookup(lookup),
          mask(mask),
          triggers(triggers) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = lookup(world, *r.m_collisionObject, child);
        if (!c || !mask.Contains(c->layer()) || (c->isTrigger && !triggers))
            return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const PhysicsWorld3D& world;
    Collider* (*lookup)(const PhysicsWorld3D&, const btCollisionObject&, int);
    LayerMask mask;
    bool triggers;
    Collider* hit = nullptr;
};

struct FilteredSweep final : btCollisionWorld::ClosestConvexResultCallback {
    FilteredSweep(const btVector3& from, const btVector3& to, const PhysicsWorld3D& w,
                  Collider* (*lookup)(const PhysicsWorld3D&, const btCollisionObject&, int),
                  LayerMask mask, bool triggers)
        : ClosestConvexResultCallback(from, to),
          world(w),
          lookup(lookup),
          mask(mask),
          triggers(triggers) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = lookup(world, *r.m_hitCollisionObject, child);
        if (!c || !mask.Contains(c->layer()) || (c->isTrigger && !triggers))
            return m_closestHitFraction;
        if (ignoreSelf && (c == ignoreSelf || IsUnder(*c, *ignoreRoot)))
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
    static bool IsUnder(const Collider& c, const SceneObject& root) {
        const SceneObject* o = &c.gameObject();
        return o == &root || o->IsChildOf(root);
    }
    const PhysicsWorld3D& world;
    Collider* (*lookup)(const PhysicsWorld3D&, const btCollisionObject&, int);
    LayerMask mask;
    bool triggers;
    const Collider* ignoreSelf = nullptr;
    const SceneObject* ignoreRoot = nullptr;
    Collider* hit = nullptr;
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
    FilteredRay cb(
        from, to, *this,
        [](const PhysicsWorld3D& w, const btCollisionObject& o, int child) {
            return w.ColliderOf(o, child);
        },
        layerMask, HitsTriggers(triggers));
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
    FilteredSweep cb(
        from.getOrigin(), to.getOrigin(), *this,
        [](const PhysicsWorld3D& w, const btCollisionObject& o, int child) {
            return w.ColliderOf(o, child);
        },
        layerMask, HitsTriggers(triggers));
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
    FilteredSweep cb(
        a.getOrigin(), b.getOrigin(), *this,
        [](const PhysicsWorld3D& w, const btCollisionObject& o, int child) {
            return w.ColliderOf(o, child);
        },
        mask, false);
    cb.ignoreSelf = &self;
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

// PhysicsWorld3D: its Bullet world, settings and ignored pairs, the colliders, bodies and
// joints it knows, the pair filter, and the order of a step. The phases of a step live beside
// it: PhysicsWorld3DStructure.cpp, PhysicsWorld3DBodies.cpp, PhysicsWorld3DPoses.cpp,
// PhysicsWorld3DContacts.cpp; the queries in PhysicsWorld3DQueries.cpp.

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

// Bullet's default of 10 lets jointed chains (ragdolls) stretch visibly under load.
constexpr int kSolverIterations = 20;
// The solver stops before kSolverIterations once an iteration changed no constraint's velocity
// by more than 1 mm/s (Bullet compares the largest square of those changes against this). A
// loaded chain still gets every iteration; in a dodgeball match, whose ragdolls mostly stand,
// the steps take about half of them on average, a seventh less work for the whole match.
constexpr float kSolverResidualThreshold = 1e-3f * 1e-3f;

// Two colliders combine their friction and bounciness by the mean, as game engines do
// (Bullet's own default multiplies them).
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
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
    _impl->world.getSolverInfo().m_leastSquaresResidualThreshold = kSolverResidualThreshold;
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

}  // namespace breakroom::platform::physics3d

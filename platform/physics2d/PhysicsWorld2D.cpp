/*
 * Keeps a Box2D world in line with the registered bodies, colliders and joints. Registration and
 * property changes mostly just set dirty flags; SyncStructure later turns them into Box2D objects,
 * before a step or a line cast. Simulate then carries poses from transforms to bodies, steps, and
 * carries the results back. Box2D's contact callbacks only record into a pair list sorted by
 * collider ids, and DeliverContacts turns that list into Enter, Stay and Exit calls once the step
 * is over. Removing a collider is the exception: its Exit reports go out at once.
 */
#include "platform/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/ContactListener2D.h"
#include "platform/physics2d/RelativeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/internal/Box2D.h"

namespace breakroom::platform::physics2d {

namespace {

bool Moved(Vec2 a, Vec2 b, float angleA, float angleB) {
    return (a - b).SqrMagnitude() > 1e-10f || std::fabs(angleA - angleB) > 1e-6f;
}

}  // namespace

// ---- contacts as Box2D reports them (during a step, or when a fixture goes) ----

std::vector<PhysicsWorld2D::Pair>::iterator PhysicsWorld2D::Impl::Find(std::uint32_t idA,
                                                                       std::uint32_t idB) {
    // A binary search, so the list must stay sorted by (idA, idB) and the caller must pass the
    // smaller id first.
    auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair{idA, idB},
                               [](const Pair& p, const std::pair<std::uint32_t, std::uint32_t>& k) {
                                   return p.idA != k.first ? p.idA < k.first : p.idB < k.second;
                               });
    // lower_bound gives the first pair not below the key, which may be a different pair, so the
    // ids are compared before it counts as found.
    if (it != pairs.end() && it->idA == idA && it->idB == idB)
        return it;
    return pairs.end();
}

void PhysicsWorld2D::Impl::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b)
        return;
    // Box2D may put either collider first. Ordering by id gives each couple one key: a touch of 7
    // and 3 is stored as (3, 7) both ways, and EndContact finds it again.
    if (a->_id > b->_id)
        std::swap(a, b);
    Pair p;
    p.a = a;
    p.b = b;
    p.idA = a->_id;
    p.idB = b->_id;
    p.contact = contact;
    p.trigger = a->isTrigger || b->isTrigger;
    // The velocity is taken in the callback because the solver may have changed it by the time the
    // pair is reported. It is b's velocity as seen from a, in id order; ReportSide flips it for
    // the other side.
    const b2Body* ba = a->_fixture->GetBody();
    const b2Body* bb = b->_fixture->GetBody();
    p.relativeVelocity = FromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    auto it = std::lower_bound(pairs.begin(), pairs.end(), p, [](const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    });
    // The list holds one entry per couple of ids, so an existing one is updated or overwritten
    // rather than joined by a second.
    if (it != pairs.end() && it->idA == p.idA && it->idB == p.idB) {
        // Touching again before the exit of its last touch was reported: it stays.
        if (!it->dead) {
            it->contact = contact;
            it->ended = false;
            return;
        }
        *it = p;
        return;
    }
    // Inserting at the lower bound keeps the order that Find relies on, and makes reports follow
    // collider ids rather than the order in which Box2D found the contacts.
    pairs.insert(it, p);
}

void PhysicsWorld2D::Impl::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b)
        return;
    if (a->_id > b->_id)
        std::swap(a, b);
    auto it = Find(a->_id, b->_id);
    // A dead pair has had its reports already. Remove marks pairs dead before it destroys the
    // fixture, and that destruction can call back into here.
    if (it == pairs.end() || it->dead)
        return;
    // Box2D may free the contact after this call, so the pointer is dropped, while the pair itself
    // stays until its Exit has been delivered.
    it->contact = nullptr;
    it->ended = true;
}

// ---- the world ----

PhysicsWorld2D::PhysicsWorld2D(engine::World& world) : _world(world) {
    _impl = std::make_unique<Impl>(*this);
    _impl->world.SetGravity(ToB2(_gravity));
    // With all bits set, every pair of layers collides until IgnoreLayerCollision clears it.
    for (auto& row : _matrix)
        row = 0xffffffffu;
    _lastStep = world.time.fixedDeltaTime();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components normally leave on disable; a world torn down with live ones lets go here, and
    // the Box2D world frees what they held.
    for (RelativeJoint2D* j : _joints) {
        // With _physics null the joint's own destructor skips Remove, which would otherwise reach
        // into a world that is gone.
        j->_joint = nullptr;
        j->_physics = nullptr;
    }
    for (Collider2D* c : _colliders) {
        c->_fixture = nullptr;
        c->_ownBody = nullptr;
        c->_body = nullptr;
        c->_physics = nullptr;
    }
    for (Rigidbody2D* b : _bodies) {
        b->_body = nullptr;
        b->_colliders.clear();
        b->_physics = nullptr;
    }
    _impl->world.SetContactListener(nullptr);
}

void PhysicsWorld2D::SetGravity(Vec2 g) {
    if (!Finite(g)) {
        _world.log.Error("PhysicsWorld2D.SetGravity: ({}, {}) is not a finite vector", g.x, g.y);
        return;
    }
    _gravity = g;
    _impl->world.SetGravity(ToB2(g));
}

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= engine::kLayerCount || b < 0 || b >= engine::kLayerCount) {
        _world.log.Error("IgnoreLayerCollision: layers {} and {} must be within 0..31", a, b);
        return;
    }
    // Both rows change together, so LayersCollide answers the same in either order. Ignoring
    // layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    if (ignore) {
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    } else {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    }
    Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range gets the same answer as a pair that collides, and nothing is logged.
    if (a < 0 || a >= engine::kLayerCount || b < 0 || b >= engine::kLayerCount)
        return false;
    return !LayersCollide(a, b);
}

void PhysicsWorld2D::Refilter() {
    // Box2D does not filter an existing contact again by itself. Refilter flags the contacts of
    // each fixture, so the changed matrix also reaches colliders that already touch.
    for (Collider2D* c : _colliders) {
        if (c->_fixture)
            c->_fixture->Refilter();
    }
}

bool PhysicsWorld2D::ShouldCollide(const b2Fixture& fa, const b2Fixture& fb) const {
    const Collider2D* a = ColliderOf(&fa);
    const Collider2D* b = ColliderOf(&fb);
    if (!a || !b)
        return false;
    return LayersCollide(a->layer(), b->layer());
}

std::size_t PhysicsWorld2D::contactCount() const {
    std::size_t n = 0;
    for (const Pair& p : _impl->pairs)
        n += p.dead || p.ended ? 0 : 1;
    return n;
}

// ---- registration ----

void PhysicsWorld2D::Add(Collider2D& c) {
    c._physics = this;
    // Each registration gets a new, higher id, so a collider that was disabled and enabled again
    // cannot be mistaken for its former self in old pairs. The fixture is made later, by
    // SyncStructure.
    c._id = _nextColliderId++;
    c._dirty = true;
    _colliders.push_back(&c);
    _structureDirty = true;
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    // Its contacts end now, and both sides hear it (the departing side only while its
    // listeners are still enabled on an active object).
    for (std::size_t i = 0; i < _impl->pairs.size(); ++i) {
        Pair& p = _impl->pairs[i];
        if (p.dead || (p.a != &c && p.b != &c))
            continue;
        // A pair whose Enter was not delivered gets no Exit, so listeners do not hear the end of a
        // touch they were not told about.
        if (p.entered) {
            p.ended = true;
            p.contact = nullptr;
            Report(_impl->pairs[i], Phase::Exit);
        }
        // The pair is marked, not erased, because this can run from a listener while
        // DeliverContacts is walking the same list. The entry is looked up by index again since
        // listeners ran in between.
        _impl->pairs[i].dead = true;
        _impl->pairsDirty = true;
    }
    DetachCollider(c);
    std::erase(_colliders, &c);
    c._physics = nullptr;
}

void PhysicsWorld2D::Add(Rigidbody2D& b) {
    b._physics = this;
    b._dirty = true;
    b._massDirty = true;
    _bodies.push_back(&b);
    // Colliders below it that belong elsewhere now belong to it.
    _impl->scratch.clear();
    b.gameObject().GetComponentsInChildren(_impl->scratch, false);
    for (Collider2D* c : _impl->scratch)
        c->MarkDirty();
    // A joint built while this body was absent did nothing or held to the ground body. Marking it
    // dirty lets BuildJoint attach it to the real body.
    for (RelativeJoint2D* j : _joints) {
        if (&j->gameObject() == &b.gameObject() || j->connectedBody.Get() == &b)
            j->_dirty = true;
    }
    _structureDirty = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& b) {
    // Its colliders go back to their own (or a parent's) body at the next step.
    const std::vector<Collider2D*> colliders = b._colliders;
    for (Collider2D* c : colliders) {
        // The loop walks a copy because Remove takes each collider out of b._colliders.
        // Registration is checked every time, as an Exit listener may have switched off a later
        // collider.
        if (c->registered()) {
            // Leaving and joining again ends the current contacts with an Exit and gives the
            // collider a new id, so a touch that persists is reported as a new one.
            Remove(*c);
            Add(*c);
        }
    }
    // Box2D frees a body's joints with it: ours let go first, and are built again.
    for (RelativeJoint2D* j : _joints) {
        // These two fields record the bodies the Box2D joint was really made with, which may
        // differ from what connectedBody says now.
        if (j->_builtFor == &b || j->_builtTo == &b) {
            DetachJoint(*j);
            j->_dirty = true;
        }
    }
    DetachBody(b);
    std::erase(_bodies, &b);
    b._physics = nullptr;
    _structureDirty = true;
}

void PhysicsWorld2D::Add(RelativeJoint2D& j) {
    j._physics = this;
    j._dirty = true;
    _joints.push_back(&j);
    _structureDirty = true;
}

void PhysicsWorld2D::Remove(RelativeJoint2D& j) {
    DetachJoint(j);
    std::erase(_joints, &j);
    j._physics = nullptr;
}

void PhysicsWorld2D::DetachCollider(Collider2D& c) {
    // A collider hangs either on a static body of its own or on a Rigidbody2D's body. Every
    // pointer is cleared once released, so calling this again does nothing.
    if (c._fixture) {
        b2Body* body = c._fixture->GetBody();
        body->DestroyFixture(c._fixture);
        c._fixture = nullptr;
    }
    if (c._ownBody) {
        _impl->world.DestroyBody(c._ownBody);
        c._ownBody = nullptr;
    }
    if (c._body) {
        std::erase(c._body->_colliders, &c);
        // The owner has lost a shape, so its centre of mass and inertia must be worked out again
        // at the next SyncStructure.
        c._body->_massDirty = true;
        c._body = nullptr;
        _structureDirty = true;
    }
}

void PhysicsWorld2D::DetachBody(Rigidbody2D& b) {
    for (Collider2D* c : b._colliders) {
        c->_fixture = nullptr;  // Box2D frees the fixtures with the body
        c->_body = nullptr;
        c->_dirty = true;
    }
    b._colliders.clear();
    if (b._body) {
        // The velocities are saved in the component's units (degrees per second for spin), so that
        // BuildBody can give them to the next Box2D body.
        b._pendingVelocity = FromB2(b._body->GetLinearVelocity());
        b._pendingAngularVelocity = b._body->GetAngularVelocity() * engine::kRad2Deg;
        _impl->world.DestroyBody(b._body);
        b._body = nullptr;
    }
}

void PhysicsWorld2D::DetachJoint(RelativeJoint2D& j) {
    if (j._joint) {
        _impl->world.DestroyJoint(j._joint);
        j._joint = nullptr;
    }
    j._builtFor = nullptr;
    j._builtTo = nullptr;
}

// ---- building ----

void PhysicsWorld2D::SyncStructure() {
    if (!_structureDirty)
        return;
    // Cleared before building, so a request made during the build is kept for the next call.
    // DetachCollider makes one when a collider leaves a Rigidbody2D.
    _structureDirty = false;
    // The order matters: BuildCollider looks for an owner that already has a Box2D body, ApplyMass
    // needs the shapes in place, and BuildJoint needs the bodies it connects.
    for (Rigidbody2D* b : _bodies) {
        if (!b->_body)
            BuildBody(*b);
    }
    for (Collider2D* c : _colliders) {
        if (c->_dirty)
            BuildCollider(*c);
    }
    for (Rigidbody2D* b : _bodies) {
        if (b->_dirty)
            ApplyBodyProperties(*b);
        if (b->_massDirty)
            ApplyMass(*b);
    }
    for (RelativeJoint2D* j : _joints) {
        if (j->_dirty)
            BuildJoint(*j);
    }
}

void PhysicsWorld2D::BuildBody(Rigidbody2D& b) {
    const engine::Transform& t = b.transform();
    b2BodyDef def;
    def.position = ToB2(PlanarPosition(t));
    def.angle = PlanarAngle(t.rotation());
    def.linearVelocity = ToB2(b._pendingVelocity);
    def.angularVelocity = b._pendingAngularVelocity * engine::kDeg2Rad;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&b);
    b._body = _impl->world.CreateBody(&def);
    // The starting pose is noted as already seen, so SyncPosesIn does not take it for a move by
    // hand.
    b._lastPosition = FromB2(def.position);
    b._lastAngle = def.angle;
    b._lastRotation = t.rotation();
    // The definition leaves the type at Box2D's default, static. These flags make
    // ApplyBodyProperties and ApplyMass set the real type and mass later in the same
    // SyncStructure.
    b._dirty = true;
    b._massDirty = true;
}

void PhysicsWorld2D::ApplyBodyProperties(Rigidbody2D& b) {
    b._dirty = false;
    b2Body& body = *b._body;
    const b2BodyType type = b.bodyType == BodyType2D::Dynamic     ? b2_dynamicBody
                            : b.bodyType == BodyType2D::Kinematic ? b2_kinematicBody
                                                                  : b2_staticBody;
    // A change of type makes Box2D work out the mass from the shapes again, so the configured mass
    // has to be applied afterwards.
    if (body.GetType() != type) {
        body.SetType(type);
        b._massDirty = true;
    }
    body.SetLinearDamping(std::max(0.0f, b.linearDrag));
    body.SetAngularDamping(std::max(0.0f, b.angularDrag));
    body.SetGravityScale(b.gravityScale);
    body.SetBullet(b.continuousCollision);
    body.SetFixedRotation(HasFlag(b.constraints, Constraints2D::FreezeRotation));
    // A sleeping body is not simulated, so without this a new gravity scale or type would have no
    // effect until something touched it.
    body.SetAwake(true);
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& b) {
    b._massDirty = false;
    b2Body& body = *b._body;
    if (body.GetType() != b2_dynamicBody)
        return;
    body.ResetMassData();  // Box2D's mass from the shapes: their centroid and inertia
    b2MassData data;
    body.GetMassData(&data);
    // Box2D reads a mass of zero or less as 1, so a tiny positive mass takes its place.
    const float mass = b.mass > 0 ? b.mass : 1e-4f;
    if (data.mass > 0) {
        // The shapes' inertia about the centroid, scaled to the body's mass.
        const float centroidInertia = data.I - data.mass * b2Dot(data.center, data.center);
        const float inertia = centroidInertia * (mass / data.mass);
        data.mass = mass;
        data.I = inertia + mass * b2Dot(data.center, data.center);
    } else {
        // There is no shape mass to scale here, so the mass sits at the origin with a small
        // positive inertia that still lets torque turn the body: a mass of 2 gets 0.2.
        data.mass = mass;
        data.center.SetZero();
        data.I = mass * 0.1f;
    }
    body.SetMassData(&data);
}

void PhysicsWorld2D::BuildCollider(Collider2D& c) {
    c._dirty = false;
    // The nearest enabled body on the object or above it.
    Rigidbody2D* owner = nullptr;
    // The search starts at the collider's own object and stops at the first match, so a nearer
    // body wins over one higher up.
    for (engine::SceneObject* o = &c.gameObject(); o && !owner; o = o->parent()) {
        for (const auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb->registered() && rb->_body) {
                owner = rb;
                break;
            }
        }
    }
    DetachCollider(c);
    const engine::Transform& t = c.transform();
    const engine::Vec3 scale3 = t.lossyScale();
    Collider2D::Placement at;
    at.scale = {scale3.x, scale3.y};
    b2Body* body = nullptr;
    if (owner) {
        const engine::Transform& bt = owner->transform();
        const Vec2 d = PlanarPosition(t) - PlanarPosition(bt);
        const float bodyAngle = PlanarAngle(bt.rotation());
        // Turning the world offset back by the body's angle gives the place in the body's frame.
        // With the body at (1, 1) turned 90 degrees and the collider at (1, 3), d is (0, 2) and
        // the origin becomes (2, 0).
        const float cs = std::cos(-bodyAngle), sn = std::sin(-bodyAngle);
        at.origin = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
        at.angle = PlanarAngle(t.rotation()) - bodyAngle;
        body = owner->_body;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(PlanarPosition(t));
        def.angle = PlanarAngle(t.rotation());
        c._ownBody = _impl->world.CreateBody(&def);
        // SyncPosesIn compares the transform with this pose to see whether the collider was moved.
        c._lastPosition = FromB2(def.position);
        c._lastAngle = def.angle;
        body = c._ownBody;
    }
    c._fixture = c.MakeFixture(*body, at);
    // Without a fixture the static body would be left empty, so it goes too. The collider stays
    // registered and is tried again only when it is next marked dirty.
    if (!c._fixture) {
        if (c._ownBody) {
            _impl->world.DestroyBody(c._ownBody);
            c._ownBody = nullptr;
        }
        return;
    }
    // The pointer leads from the fixture back to its collider. It can be set only once the fixture
    // exists, so filtering is asked for again right after.
    c._fixture->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&c);
    c._fixture->Refilter();
    if (owner) {
        c._body = owner;
        owner->_colliders.push_back(&c);
        owner->_massDirty = true;
    }
}

void PhysicsWorld2D::BuildJoint(RelativeJoint2D& j) {
    j._dirty = false;
    DetachJoint(j);
    Rigidbody2D* self = j.GetComponent<Rigidbody2D>();
    // The dirty flag is already cleared, so this warning comes once per attempt and not at every
    // step.
    if (!self || !self->registered() || !self->_body) {
        _world.log.Warning(
            "RelativeJoint2D on '{}': the object has no enabled Rigidbody2D; the "
            "joint does nothing",
            j.gameObject().Path());
        return;
    }
    Rigidbody2D* other = j.connectedBody.Get();
    if (other && (!other->registered() || !other->_body)) {
        _world.log.Warning(
            "RelativeJoint2D on '{}': its connected body '{}' is not enabled; "
            "the joint holds to the world instead",
            j.gameObject().Path(), other->gameObject().Path());
        other = nullptr;
    }
    // The connected body, or the ground, is body A, so the offsets give this object's pose as seen
    // from the other one.
    b2Body* a = other ? other->_body : _impl->ground;
    b2Body* b = self->_body;
    b2MotorJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = j.enableCollision;
    // The offset is measured once, from the poses at the first build. Later builds keep it, so
    // they pull the bodies back to that arrangement instead of accepting wherever they have
    // drifted.
    if (j.autoConfigureOffset && !j._offsetsSet) {
        def.Initialize(a, b);
        j.linearOffset = FromB2(def.linearOffset);
        j.angularOffset = def.angularOffset * engine::kRad2Deg;
        j._offsetsSet = true;
    }
    def.linearOffset = ToB2(j.linearOffset);
    def.angularOffset = j.angularOffset * engine::kDeg2Rad;
    // Box2D asserts that the limits are not negative and that the correction factor lies within 0
    // to 1.
    def.maxForce = std::max(0.0f, j.maxForce);
    def.maxTorque = std::max(0.0f, j.maxTorque);
    def.correctionFactor = std::clamp(j.correctionScale, 0.0f, 1.0f);
    j._joint = _impl->world.CreateJoint(&def);
    j._builtFor = self;
    j._builtTo = other;
}

// ---- stepping ----

void PhysicsWorld2D::Simulate(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;
    SyncStructure();
    SyncPosesIn(seconds);
    _lastStep = seconds;
    _stepping = true;
    _impl->world.Step(seconds, std::max(1, velocityIterations), std::max(1, positionIterations));
    _stepping = false;
    // This must come before the poses go out, or the drift on a frozen axis would reach the
    // transforms.
    HoldFrozenAxes();
    SyncPosesOut();
    ++_stepCount;
    // Reports come last: listeners see the new transforms, and the Box2D world is no longer
    // locked, so they may switch colliders off.
    DeliverContacts();
}

void PhysicsWorld2D::SyncPosesIn(float dt) {
    for (Rigidbody2D* rb : _bodies) {
        b2Body* body = rb->_body;
        if (!body)
            continue;
        const engine::Transform& t = rb->transform();
        const Vec2 p = PlanarPosition(t);
        const engine::Quat q = t.rotation();
        // The angle is worked out only when the rotation changed since it was last seen.
        const bool turned = std::fabs(engine::Quat::Dot(q, rb->_lastRotation)) < 1.0f - 1e-7f;
        // The absolute dot product is used because q and -q are the same rotation.
        const float angle = turned ? PlanarAngle(q) : rb->_lastAngle;
        // A requested move takes precedence over a transform moved by hand. A kinematic body gets
        // the velocity that covers the distance in this step, so it pushes what it meets: 0.1 away
        // with a dt of 0.02 gives 5 per second. Other bodies jump to the target.
        if (rb->_hasMoveTarget) {
            rb->_hasMoveTarget = false;
            if (body->GetType() == b2_kinematicBody) {
                body->SetLinearVelocity(ToB2((rb->_moveTarget - FromB2(body->GetPosition())) / dt));
            } else {
                body->SetTransform(ToB2(rb->_moveTarget), body->GetAngle());
                body->SetAwake(true);
            }
        } else if (Moved(p, rb->_lastPosition, angle, rb->_lastAngle)) {
            // Moved by hand since the last step: the body goes there.
            body->SetTransform(ToB2(p), angle);
            body->SetAwake(true);
            rb->_lastPosition = p;
            rb->_lastAngle = angle;
            rb->_lastRotation = q;
        }
        // Noted after any teleport, so a body moved by hand is held at its new place and not
        // pulled back to the old one.
        rb->_frozenPosition = FromB2(body->GetPosition());
        if (HasFlag(rb->constraints, Constraints2D::FreezePositionX) ||
            HasFlag(rb->constraints, Constraints2D::FreezePositionY)) {
            b2Vec2 v = body->GetLinearVelocity();
            if (HasFlag(rb->constraints, Constraints2D::FreezePositionX))
                v.x = 0;
            if (HasFlag(rb->constraints, Constraints2D::FreezePositionY))
                v.y = 0;
            body->SetLinearVelocity(v);
        }
    }
    for (Collider2D* c : _colliders) {
        // Colliders on a Rigidbody2D are carried by its body; only those with a static body of
        // their own follow their transforms here.
        if (!c->_ownBody)
            continue;
        const engine::Transform& t = c->transform();
        const Vec2 p = PlanarPosition(t);
        const float angle = PlanarAngle(t.rotation());
        if (Moved(p, c->_lastPosition, angle, c->_lastAngle)) {
            c->_ownBody->SetTransform(ToB2(p), angle);
            c->_lastPosition = p;
            c->_lastAngle = angle;
        }
    }
}

void PhysicsWorld2D::HoldFrozenAxes() {
    for (Rigidbody2D* rb : _bodies) {
        b2Body* body = rb->_body;
        const bool fx = HasFlag(rb->constraints, Constraints2D::FreezePositionX);
        const bool fy = HasFlag(rb->constraints, Constraints2D::FreezePositionY);
        if (!body || (!fx && !fy))
            continue;
        // Zeroing the velocity before the step is not enough, since gravity and contacts can add
        // to it during the step. What they did to a frozen axis is undone here.
        b2Vec2 p = body->GetPosition();
        b2Vec2 v = body->GetLinearVelocity();
        if (fx) {
            p.x = rb->_frozenPosition.x;
            v.x = 0;
        }
        if (fy) {
            p.y = rb->_frozenPosition.y;
            v.y = 0;
        }
        // SetTransform also updates Box2D's broad phase, so it is called only when the position
        // really changed.
        if (p.x != body->GetPosition().x || p.y != body->GetPosition().y)
            body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }
}

void PhysicsWorld2D::SyncPosesOut() {
    for (Rigidbody2D* rb : _bodies) {
        b2Body* body = rb->_body;
        if (!body || body->GetType() == b2_staticBody || !body->IsAwake())
            continue;
        const Vec2 p = FromB2(body->GetPosition());
        // Within (-pi, pi], as the angle read back from the transform is.
        const float angle = std::remainder(body->GetAngle(), 2 * engine::kPi);
        // Box2D's angle keeps adding up full turns, so it was wrapped first: 7 radians becomes
        // about 0.717. A pose that has not changed leaves the transform untouched.
        if (!Moved(p, rb->_lastPosition, angle, rb->_lastAngle))
            continue;
        engine::Transform& t = rb->transform();
        const float z = t.position().z;
        // A turn about z alone, from half the angle: 90 degrees gives (0, 0, 0.707, 0.707). A tilt
        // about x or y is not kept.
        const engine::Quat q{0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f)};
        t.SetPosition({p.x, p.y, z});
        t.SetRotation(q);
        rb->_lastPosition = p;
        rb->_lastAngle = angle;
        // Read back instead of storing q, because the next SyncPosesIn compares with what the
        // transform returns, rounding included.
        rb->_lastRotation = t.rotation();
    }
}

// ---- reports ----

void PhysicsWorld2D::RefreshListeners(Collider2D& self) {
    engine::SceneObject* objects[2] = {&self.gameObject(), nullptr};
    // A collider on a child object also reports to the components on its body's object, unless
    // both are the same object, which would hear twice.
    if (Rigidbody2D* b = self.attachedRigidbody(); b && &b->gameObject() != objects[0])
        objects[1] = &b->gameObject();
    // Still right when every component is the one seen last time, in the same order.
    auto& cache = self._listeners;
    std::size_t k = 0;
    bool same = true;
    for (engine::SceneObject* o : objects) {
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
    // The count must match as well, or components removed from the end would go unnoticed.
    if (same && k == cache.size())
        return;
    cache.clear();
    self._anyListener = false;
    for (engine::SceneObject* o : objects) {
        if (!o)
            continue;
        for (const auto& c : o->components()) {
            auto* l = dynamic_cast<IContactListener2D*>(c.get());
            // Components that do not listen are stored too, with a null listener, so the check
            // above can compare ids one by one and skip the casts.
            cache.push_back({c->GetInstanceID(), c.get(), l});
            self._anyListener = self._anyListener || l;
        }
    }
}

void PhysicsWorld2D::ReportSide(Pair& pair, Phase phase, bool sideA) {
    Collider2D* self = sideA ? pair.a : pair.b;
    Collider2D* other = sideA ? pair.b : pair.a;
    RefreshListeners(*self);
    if (!self->_anyListener)
        return;
    Collision2D collision;
    if (!pair.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        collision.gameObject =
            collision.rigidbody ? &collision.rigidbody->gameObject() : &other->gameObject();
        // Each side gets the other's velocity relative to its own. The pair stores b minus a,
        // which is right for side a and is negated for side b.
        collision.relativeVelocity = sideA ? pair.relativeVelocity : -pair.relativeVelocity;
        auto& points = _impl->points;
        points.clear();
        if (phase != Phase::Exit && pair.contact) {
            b2WorldManifold wm;
            pair.contact->GetWorldManifold(&wm);
            const int n = pair.contact->GetManifold()->pointCount;
            // Box2D's normal points from fixture A to fixture B.
            const bool selfIsFixtureA = ColliderOf(pair.contact->GetFixtureA()) == self;
            // Pairs are ordered by id and fixtures by Box2D, so the direction has to be checked.
            // The result points from the other collider to this one: a ball resting on a floor
            // gets (0, 1), the floor (0, -1).
            const Vec2 normal = selfIsFixtureA ? -FromB2(wm.normal) : FromB2(wm.normal);
            for (int i = 0; i < n; ++i)
                points.push_back({FromB2(wm.points[i]), normal, wm.separations[i], self, other});
        }
        collision.contacts = points;
    }
    // Listeners may switch colliders off while hearing: each is checked again before it hears.
    const std::size_t n = self->_listeners.size();
    for (std::size_t i = 0; i < n && i < self->_listeners.size(); ++i) {
        // Copied because a listener can cause the cache to be rebuilt; the loop checks the size
        // again for the same reason.
        const Collider2D::ListenerEntry e = self->_listeners[i];
        if (!e.listener || !e.component->isActiveAndEnabled())
            continue;
        // Enter and Stay stop once either collider has left, while Exit still goes to the
        // remaining listeners.
        if (phase != Phase::Exit && (!self->registered() || !other->registered()))
            return;
        if (pair.trigger) {
            switch (phase) {
                case Phase::Enter:
                    e.listener->OnTriggerEnter2D(*other);
                    break;
                case Phase::Stay:
                    e.listener->OnTriggerStay2D(*other);
                    break;
                case Phase::Exit:
                    e.listener->OnTriggerExit2D(*other);
                    break;
            }
        } else {
            switch (phase) {
                case Phase::Enter:
                    e.listener->OnCollisionEnter2D(collision);
                    break;
                case Phase::Stay:
                    e.listener->OnCollisionStay2D(collision);
                    break;
                case Phase::Exit:
                    e.listener->OnCollisionExit2D(collision);
                    break;
            }
        }
    }
}

void PhysicsWorld2D::Report(Pair& pair, Phase phase) {
    // Copied: a listener that switches a collider off changes the pair list.
    Pair p = pair;
    // The side with the lower id, registered earlier, hears first.
    ReportSide(p, phase, true);
    ReportSide(p, phase, false);
}

void PhysicsWorld2D::DeliverContacts() {
    auto& pairs = _impl->pairs;
    // Pairs that begin during reports (none: Box2D makes contacts only while stepping) would be
    // reported at the next step.
    const std::size_t n = pairs.size();
    for (std::size_t i = 0; i < n && i < pairs.size(); ++i) {
        if (pairs[i].dead)
            continue;
        if (!pairs[i].entered) {
            // Set before the report, so that if a listener removes a collider, Remove sees a
            // delivered Enter and sends the matching Exit.
            pairs[i].entered = true;
            Report(pairs[i], Phase::Enter);
            // A touch that began and ended within one step is reported as Enter and then Exit at
            // once. The pair may be dead by now because a listener removed a collider, and then
            // its Exit has already gone out.
            if (i < pairs.size() && !pairs[i].dead && pairs[i].ended) {
                pairs[i].dead = true;
                _impl->pairsDirty = true;
                Report(pairs[i], Phase::Exit);
            }
        } else if (pairs[i].ended) {
            // Marked before the report, so a listener that removes one of the colliders does not
            // cause a second Exit.
            pairs[i].dead = true;
            _impl->pairsDirty = true;
            Report(pairs[i], Phase::Exit);
        } else {
            Report(pairs[i], Phase::Stay);
        }
    }
    // Erasing waits until the walk is over, so indices stay valid during it. Pairs that Remove
    // marked between steps go here too, and the sort order is kept.
    if (_impl->pairsDirty) {
        std::erase_if(pairs, [](const Pair& p) { return p.dead; });
        _impl->pairsDirty = false;
    }
}

// ---- queries ----

namespace {

struct LineQuery final : b2RayCastCallback {
    LayerMask mask;
    bool hitTriggers = true;
    RaycastHit2D hit;

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || !mask.Contains(c->layer()) || (c->isTrigger && !hitTriggers))
            return -1;  // not this one: go on as if it were not there
        // Box2D reports fixtures in no particular order, and the returned value shortens the ray.
        // After hits at 0.6 and then 0.3, a later one at 0.5 is passed over and the limit stays
        // 0.3.
        if (hit.collider && fraction >= hit.fraction)
            return hit.fraction;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        return fraction;  // look only nearer from now on
    }
};

}  // namespace

RaycastHit2D PhysicsWorld2D::Linecast(Vec2 start, Vec2 end, LayerMask layerMask) {
    if (!Finite(start) || !Finite(end) || (end - start).SqrMagnitude() <= 0)
        return {};
    // Colliders added since the last step can be hit, but transforms moved by hand reach existing
    // bodies only in the next Simulate.
    SyncStructure();
    LineQuery q;
    q.mask = layerMask;
    q.hitTriggers = queriesHitTriggers;
    _impl->world.RayCast(&q, ToB2(start), ToB2(end));
    // The fraction is a share of the segment: on a segment of length 4, a fraction of 0.25 is a
    // distance of 1.
    if (q.hit.collider)
        q.hit.distance = (end - start).Magnitude() * q.hit.fraction;
    return q.hit;
}

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                     LayerMask layerMask) {
    // Normalizing makes `distance` a true length whatever the length of `direction`. A zero
    // direction or an infinite distance gives an empty hit.
    const Vec2 d = direction.Normalized();
    if (!std::isfinite(distance) || distance <= 0 || d.SqrMagnitude() == 0)
        return {};
    return Linecast(origin, origin + d * distance, layerMask);
}

}  // namespace breakroom::platform::physics2d

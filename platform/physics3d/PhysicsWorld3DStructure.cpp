// PhysicsWorld3D, before a step or a query: which collider belongs to which body, and room for
// the contacts to come.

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

}  // namespace breakroom::platform::physics3d

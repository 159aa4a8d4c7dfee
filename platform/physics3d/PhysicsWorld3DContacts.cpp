// PhysicsWorld3D after a step: the touching pairs gathered from Bullet, then delivered to the
// listeners as enter, stay and exit.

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

}  // namespace

void PhysicsWorld3D::GatherContacts() {
    Impl& m = *_impl;
    // Last step's pairs become the previous list and the older buffer is refilled, so both keep
    // their capacity. The swap has to come before the clear, or the pairs needed for exit reports
    // would be lost.
    std::swap(m.previous, m.current);
    m.current.clear();
    // Emptying the points makes the first and count of every record now in the previous list
    // meaningless; only current records may be used to index them.
    m.points.clear();
    m.raw.clear();

    btDispatcher& d = m.dispatcher;
    const int manifolds = d.getNumManifolds();
    std::uint32_t order = 0;
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* man = d.getManifoldByIndexInternal(i);
        // Bullet can keep a manifold while two objects are merely near each other, so one without
        // points is no touch.
        const int n = man->getNumContacts();
        if (n == 0)
            continue;
        const btCollisionObject& o0 = *man->getBody0();
        const btCollisionObject& o1 = *man->getBody1();
        if (!PairAllowed(o0, o1))
            continue;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            // Several colliders can share one body's Bullet object, so the collider is looked up
            // for each point by its child index. One manifold may therefore yield several collider
            // pairs.
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            const bool trigger = c0->isTrigger || c1->isTrigger;
            // The distance is a gap when positive and a penetration when negative. A gap of 0.005
            // counts as touching for two solids but not when a trigger is involved.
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
            // Bullet gives the impulse as a plain number along the normal. Since the normal points
            // towards o0, this is the push that o0 received; o1 received the opposite.
            Vec3 impulseOn0 = normalOnB * pt.getAppliedImpulse();
            // The lower instance ID becomes side a, so a pair has the same key whichever way round
            // Bullet holds it. With c0 = 12 and c1 = 7 the sides swap: a is 7, b is 12, and normal
            // and impulse are negated so that they still point from b towards a.
            bool swap = c1->GetInstanceID() < c0->GetInstanceID();
            r.a = swap ? c1 : c0;
            r.b = swap ? c0 : c1;
            r.idA = r.a->GetInstanceID();
            r.idB = r.b->GetInstanceID();
            // std::sort does not keep equal elements in order, so this number breaks ties and
            // leaves a pair's points in the order they were gathered.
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
    // Sorting puts all points of a pair side by side, even from different manifolds. The grouping
    // below compares with the last record only, and DeliverContacts needs the pairs in ascending
    // key order.
    std::sort(m.raw.begin(), m.raw.end(), [](const Impl::RawPoint& x, const Impl::RawPoint& y) {
        if (x.idA != y.idA)
            return x.idA < y.idA;
        if (x.idB != y.idB)
            return x.idB < y.idB;
        return x.order < y.order;
    });
    // Uses the velocity SyncPosesIn saved before the step, because by now the solver has already
    // changed it. A collider without a body counts as still.
    auto velocityOf = [](const Collider* c) {
        return c->_body ? c->_body->_preStepVelocity : Vec3{};
    };
    for (const Impl::RawPoint& r : m.raw) {
        // A new key starts a new record. Keys (3,8), (3,8), (3,9) give one record with first 0 and
        // count 2, then one with first 2 and count 1.
        if (m.current.empty() || m.current.back().idA != r.idA || m.current.back().idB != r.idB) {
            PairRecord p;
            p.a = r.a;
            p.b = r.b;
            p.idA = r.idA;
            p.idB = r.idB;
            p.trigger = r.trigger;
            p.first = static_cast<std::uint32_t>(m.points.size());
            // This is b's velocity as seen from a: with a moving at 2 and b at -3 along an axis it
            // is -5. Reports to b negate it.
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

// Selects the listener call, and also whether contact points are supplied: exits get none.
enum class Phase { Enter, Stay, Exit };

}  // namespace

// Caches the components that may hear this collider's contacts, so that the dynamic_cast runs only
// when the set of components changes. Instance IDs are compared before any cached pointer is used,
// so a component that was replaced forces a rebuild.
void PhysicsWorld3D::RefreshListeners(Collider& self) {
    SceneObject* objects[2] = {&self.gameObject(), nullptr};
    // The body's object is added only when it differs from the collider's own; otherwise each
    // listener there would be called twice.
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
    // The count must match too: if the last of three cached components is gone, the first two
    // still agree, but k is 2 and the cache is rebuilt.
    if (same && k == cache.size())
        return;
    cache.clear();
    for (SceneObject* o : objects) {
        if (!o)
            continue;
        // Components that are no listeners are stored as well, with a null listener, because the
        // check above compares IDs position by position.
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
        // Asked just before each call, since an earlier listener may have destroyed or deactivated
        // a later one.
        if (!e.listener || !e.component->IsAlive() ||
            !e.component->gameObject().activeInHierarchy())
            continue;
        fn(*e.listener);
        if (!self.registered())
            return;  // the collider left during a report: it hears no more
    }
}

// Turns the lists left by GatherContacts into listener calls, telling side a first and then side b
// for each pair.
void PhysicsWorld3D::DeliverContacts() {
    Impl& m = *_impl;
    _delivering = true;
    // Clears the flag on every way out, including an exception thrown by a listener.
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
                // Checked again for each listener, because the one before may have unregistered
                // the other collider.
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
        // Unlike relativeVelocity, this is the body's velocity at the time of the report, with the
        // step's collision response already in it.
        if (Rigidbody* own = self->attachedRigidbody(); own && own->_rb)
            c.bodyVelocity = FromBt(own->_rb->getLinearVelocity());
        // An exiting record comes from the previous list, whose points are gone; its range would
        // pick points of unrelated pairs.
        if (phase != Phase::Exit) {
            m.oriented.clear();
            for (std::uint32_t i = 0; i < p.count; ++i) {
                // Points are stored as side a sees them. A copy is flipped for side b, leaving the
                // stored one unchanged.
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
    // Must order pairs exactly as the sort in GatherContacts does, or the walk would report kept
    // pairs as exits and enters.
    auto less = [](const PairRecord& x, const PairRecord& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    };
    // With previous (3,8), (5,6) and current (3,8), (4,9), the walk reports stay for (3,8), enter
    // for (4,9), then exit for (5,6).
    while (i < m.current.size() || j < m.previous.size()) {
        if (j >= m.previous.size() || (i < m.current.size() && less(m.current[i], m.previous[j]))) {
            both(m.current[i++], Phase::Enter);
        } else if (i >= m.current.size() || less(m.previous[j], m.current[i])) {
            both(m.previous[j++], Phase::Exit);
        } else {
            PairRecord& cur = m.current[i++];
            PairRecord& prev = m.previous[j++];
            // Each record's own trigger flag picks its kind of call, so a solid collider turned
            // trigger gives OnCollisionExit and then OnTriggerEnter.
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

}  // namespace breakroom::platform::physics3d

#pragma once
// The Box2D side of PhysicsWorld2D, shared by this module's sources and included by no one
// else.

#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace breakroom::platform::physics2d {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A transform's place in the 2D physics: its x and y, and its turn about z in radians (read
// from where its x axis points, so a rotation about other axes does not wrap the angle).
inline Vec2 PlanarPosition(const engine::Transform& t) {
    const engine::Vec3 p = t.position();
    return {p.x, p.y};
}
inline float PlanarAngle(const engine::Quat& q) {
    const engine::Vec3 r = q * engine::Vec3::Right();
    return std::atan2(r.y, r.x);
}

inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// One pair of colliders in contact, the lower join order first.
struct PhysicsWorld2D::Pair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::uint32_t idA = 0;
    std::uint32_t idB = 0;
    b2Contact* contact = nullptr;  // nullptr once the contact ended
    Vec2 relativeVelocity;         // b's relative to a's when they met
    bool trigger = false;
    bool entered = false;  // its enter report was made
    bool ended = false;    // it no longer touches; the exit report is due
    bool dead = false;     // reported out; dropped at the next compaction
};

struct PhysicsWorld2D::Impl final : b2ContactListener, b2ContactFilter {
    explicit Impl(PhysicsWorld2D& owner) : self(owner), world(b2Vec2(0, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetAllowSleeping(true);
        world.SetAutoClearForces(true);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return self.ShouldCollide(*a, *b); }

    // The pair of two colliders' ids, kept sorted by (idA, idB); end() when absent.
    std::vector<Pair>::iterator Find(std::uint32_t idA, std::uint32_t idB);

    PhysicsWorld2D& self;
    b2World world;
    b2Body* ground = nullptr;  // what joints without a connected body hold on to
    std::vector<Pair> pairs;
    std::vector<ContactPoint2D> points;  // the points of the report being made
    std::vector<Collider2D*> scratch;    // colliders below a body that joins
    bool pairsDirty = false;             // some are dead
};

}  // namespace breakroom::platform::physics2d

/*
 * Turns collider components into Box2D fixtures. Enabling and disabling only join and leave the
 * PhysicsWorld2D; the setters that change a shape mark it dirty, and the fixture itself comes from
 * each shape's MakeFixture. That method scales and places the shape in the body's space, logs and
 * returns nullptr for one Box2D cannot take, and otherwise ends in the shared AddFixture.
 */
#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/internal/Box2D.h"

namespace breakroom::platform::physics2d {

namespace {

// Box2D refuses shapes thinner than this (its linear slop), and polygons with vertices nearer
// each other.
constexpr float kMinSize = 0.01f;

// Whether Box2D can make a polygon of the points: it merges points nearer than half its slop
// and needs three left that do not lie on one line (it stops the program otherwise).
bool EnclosesArea(const b2Vec2* v, std::size_t n) {
    const float weld = 0.5f * b2_linearSlop;
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bool unique = true;
        for (std::size_t j = 0; j < i && unique; ++j)
            unique = b2DistanceSquared(v[i], v[j]) > weld * weld;
        // A point counts only if it is clear of every earlier one, so a corner listed twice counts
        // once.
        distinct += unique ? 1 : 0;
    }
    if (distinct < 3)
        return false;
    float largest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // Tries every triple and keeps the largest triangle; points on one line give 0
            // throughout. The absolute value lets either winding pass. Legs of 0.01 m by 0.01 m
            // give 0.00005, which is refused.
            for (std::size_t k = j + 1; k < n; ++k)
                largest = std::max(largest, std::fabs(b2Cross(v[j] - v[i], v[k] - v[i])) * 0.5f);
        }
    }
    return largest > 1e-4f;
}

}  // namespace

Vec2 Collider2D::Placement::Apply(Vec2 local) const {
    // Scale comes first, then rotation, then the origin. Local (1, 0) with scale (2, 1), a quarter
    // turn and origin (3, 0) becomes (2, 0), then (0, 2), then (3, 2).
    const Vec2 s{local.x * scale.x, local.y * scale.y};
    const float cs = std::cos(angle), sn = std::sin(angle);
    return {origin.x + cs * s.x - sn * s.y, origin.y + sn * s.x + cs * s.y};
}

Collider2D::~Collider2D() {
    if (_physics)
        _physics->Remove(*this);
}

void Collider2D::OnEnable() {
    world().Service<PhysicsWorld2D>().Add(*this);
}

void Collider2D::OnDisable() {
    if (_physics)
        _physics->Remove(*this);
}

void Collider2D::MarkDirty() {
    // Nothing is rebuilt here. The flag stays set on a collider outside the simulation, while a
    // registered one also tells the world that its structure is out of date.
    _dirty = true;
    if (_physics)
        _physics->MarkStructureDirty();
}

int Collider2D::layer() const {
    return gameObject().layer();
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger = trigger;
    MarkDirty();
}

void Collider2D::SetOffset(Vec2 o) {
    offset = o;
    MarkDirty();
}

void Collider2D::SetMaterial(float frictionValue, float bouncinessValue) {
    friction = frictionValue;
    bounciness = bouncinessValue;
    // Material changes go straight to the live fixture, without a rebuild. Negative values count
    // as 0 there, though the fields keep what was passed. With no fixture yet, AddFixture reads
    // the fields later.
    if (_fixture) {
        _fixture->SetFriction(std::max(0.0f, friction));
        _fixture->SetRestitution(std::max(0.0f, bounciness));
    }
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    // Brings pending changes in first, so a collider resized since the last step is tested at its
    // new size. `_fixture` must be read after this. A collider without a fixture contains no
    // point.
    if (_physics)
        _physics->SyncStructure();
    return _fixture && Finite(worldPoint) && _fixture->TestPoint(ToB2(worldPoint));
}

b2Fixture* Collider2D::AddFixture(b2Body& body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;  // the body's mass is set on its own (Rigidbody2D::mass)
    def.friction = std::max(0.0f, friction);
    def.restitution = std::max(0.0f, bounciness);
    def.isSensor = isTrigger;
    // Box2D copies the shape, which is why callers may pass one from their stack.
    return body.CreateFixture(&def);
}

void CircleCollider2D::SetRadius(float r) {
    radius = r;
    MarkDirty();
}

b2Fixture* CircleCollider2D::MakeFixture(b2Body& body, const Placement& at) {
    // A circle cannot become an ellipse, so radius 0.5 under scale (2, -3) gives 1.5.
    const float r = radius * std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
    // Written as a negated comparison so that NaN is refused too; infinity fails the second test.
    if (!(r >= kMinSize * 0.5f) || !std::isfinite(r)) {
        world().log.Error(
            "CircleCollider2D on '{}': radius {} (scaled {}) is too small; the "
            "collider is left out",
            gameObject().Path(), radius, r);
        return nullptr;
    }
    b2CircleShape shape;
    shape.m_radius = r;
    shape.m_p = ToB2(at.Apply(offset));
    return AddFixture(body, shape);
}

void BoxCollider2D::SetSize(Vec2 s) {
    size = s;
    MarkDirty();
}

b2Fixture* BoxCollider2D::MakeFixture(b2Body& body, const Placement& at) {
    // A mirrored object has a negative scale, but edge lengths must be positive. The sign still
    // counts for the offset, which Apply moves to the other side.
    const Vec2 scaled{std::fabs(size.x * at.scale.x), std::fabs(size.y * at.scale.y)};
    if (!(scaled.x >= kMinSize) || !(scaled.y >= kMinSize) || !Finite(scaled)) {
        world().log.Error(
            "BoxCollider2D on '{}': size ({}, {}) (scaled ({}, {})) is too small; "
            "the collider is left out",
            gameObject().Path(), size.x, size.y, scaled.x, scaled.y);
        return nullptr;
    }
    const Vec2 centre = at.Apply(offset);
    b2PolygonShape shape;
    shape.SetAsBox(scaled.x * 0.5f, scaled.y * 0.5f, ToB2(centre), at.angle);
    return AddFixture(body, shape);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> p) {
    points = std::move(p);
    MarkDirty();
}

b2Fixture* PolygonCollider2D::MakeFixture(b2Body& body, const Placement& at) {
    const std::size_t n = points.size();
    // Must come before the copy below, since `vertices` has room for only b2_maxPolygonVertices
    // points.
    if (n < 3 || n > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        world().log.Error(
            "PolygonCollider2D on '{}': {} points; a polygon needs 3 to {}; the "
            "collider is left out",
            gameObject().Path(), n, b2_maxPolygonVertices);
        return nullptr;
    }
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < n; ++i) {
        // The offset is added before scaling and rotating, so it is in the object's space like the
        // points.
        const Vec2 p = at.Apply(points[i] + offset);
        if (!Finite(p)) {
            world().log.Error(
                "PolygonCollider2D on '{}': point {} is not finite; the collider "
                "is left out",
                gameObject().Path(), i);
            return nullptr;
        }
        vertices[i] = ToB2(p);
    }
    b2PolygonShape shape;
    if (!EnclosesArea(vertices, n)) {
        world().log.Error(
            "PolygonCollider2D on '{}': the points enclose no area (or lie closer "
            "together than {} m); the collider is left out",
            gameObject().Path(), kMinSize * 0.5f);
        return nullptr;
    }
    // Reached only once the points are finite and enclose an area, as Set would stop the program
    // on a degenerate polygon. It builds the convex hull, so the order of the points does not
    // matter and inner ones drop out.
    shape.Set(vertices, static_cast<int32>(n));
    return AddFixture(body, shape);
}

}  // namespace breakroom::platform::physics2d

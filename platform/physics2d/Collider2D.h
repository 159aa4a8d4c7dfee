#pragma once
// 2D colliders: the shapes 2D physics sees on a scene object. A collider belongs to the nearest
// enabled Rigidbody2D on its object or above it; without one it is static and follows its
// transform when moved. A trigger reports overlaps (OnTriggerEnter2D / Stay2D / Exit2D)
// instead of colliding.
//
// Sizes are in the object's space: the object's scale (x and y) multiplies them when the
// collider is built, that is when it is enabled or one of its setters is called.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Fixture;
class b2Body;
class b2Shape;

namespace breakroom::platform::physics2d {

using engine::Vec2;

class PhysicsWorld2D;
class Rigidbody2D;
class IContactListener2D;

class Collider2D : public engine::Component {
public:
    ~Collider2D() override;

    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's space.
    Vec2 offset;
    float friction = 0.4f;
    float bounciness = 0;

    void SetTrigger(bool trigger);
    void SetOffset(Vec2 o);
    void SetMaterial(float frictionValue, float bouncinessValue);

    // The body this collider belongs to, or nullptr for a static collider or while disabled.
    Rigidbody2D* attachedRigidbody() const { return _body; }
    // True while the collider takes part in the simulation (enabled on an active object).
    bool registered() const { return _physics != nullptr; }
    int layer() const;
    // Whether the world point lies inside the collider.
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
    void MarkDirty();

    // Adds this collider's fixture to `body`, placed by `at` (the collider's object space to the
    // body's, scale included). Nullptr (logged) when the shape is unusable.
    struct Placement {
        Vec2 origin;       // the object's origin in the body's space
        float angle = 0;   // radians, the object's rotation relative to the body
        Vec2 scale{1, 1};  // the object's world scale in x and y
        Vec2 Apply(Vec2 local) const;
    };
    virtual b2Fixture* MakeFixture(b2Body& body, const Placement& at) = 0;
    // The fixture definition every shape shares, for `shape`.
    b2Fixture* AddFixture(b2Body& body, const b2Shape& shape);

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    PhysicsWorld2D* _physics = nullptr;
    Rigidbody2D* _body = nullptr;
    b2Body* _ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
    b2Fixture* _fixture = nullptr;
    std::uint32_t _id = 0;  // order of joining, for reports
    bool _dirty = true;
    engine::Vec2 _lastPosition;  // last pose given to Box2D, to notice moves of static colliders
    float _lastAngle = 0;
    // The listening components of its object and its body's object, looked up again when
    // either object's components change.
    struct ListenerEntry {
        std::uint64_t id;
        engine::Component* component;
        IContactListener2D* listener;  // nullptr for a component that does not listen
    };
    std::vector<ListenerEntry> _listeners;
    bool _anyListener = false;
};

// A circle of `radius` around the offset; the larger of the x and y scales applies.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void SetRadius(float r);

protected:
    b2Fixture* MakeFixture(b2Body& body, const Placement& at) override;
};

// A box of `size` (full edge lengths) around the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    void SetSize(Vec2 s);

protected:
    b2Fixture* MakeFixture(b2Body& body, const Placement& at) override;
};

// A convex polygon through `points` (3 to 8, around the offset; their convex hull is used).
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void SetPoints(std::vector<Vec2> p);

protected:
    b2Fixture* MakeFixture(b2Body& body, const Placement& at) override;
};

}  // namespace breakroom::platform::physics2d

#pragma once
// What 2D contact reports and line casts carry. Pointers in them are valid for the duration of
// the callback; keep a Ref to hold on to a collider or body.

#include <span>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::physics2d {

using engine::SceneObject;
using engine::Transform;
using engine::Vec2;

class Collider2D;
class Rigidbody2D;

// One point of a collision, seen from the side receiving the report.
struct ContactPoint2D {
    Vec2 point;                           // world position
    Vec2 normal;                          // unit, pointing from the other collider towards this one
    float separation = 0;                 // metres; negative while the two overlap
    Collider2D* collider = nullptr;       // this side's collider
    Collider2D* otherCollider = nullptr;  // the other side's
};

// A collision as one side sees it (OnCollisionEnter2D / Stay2D / Exit2D).
struct Collision2D {
    Collider2D* collider = nullptr;       // the other side's collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Rigidbody2D* rigidbody = nullptr;     // the other side's body; nullptr when it has none
    Rigidbody2D* otherRigidbody = nullptr;
    // The other side's object: its body's object when it has a body, else its collider's.
    SceneObject* gameObject = nullptr;
    // Contact points; empty in an exit report.
    std::span<const ContactPoint2D> contacts;
    // Velocity of the other side relative to this one when they met (metres per second).
    Vec2 relativeVelocity;

    Transform& transform() const { return gameObject->transform(); }
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const {
        return contacts[static_cast<std::size_t>(index)];
    }
};

// The first hit of a line cast.
struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;         // unit surface normal at the hit
    float fraction = 0;  // 0 at the line's start, 1 at its end
    float distance = 0;  // metres from the start
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace breakroom::platform::physics2d

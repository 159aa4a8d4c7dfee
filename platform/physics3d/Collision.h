#pragma once
// What a contact report carries: the contact points and the Collision record handed to contact
// listeners, and the hit record of a ray cast. Pointers in them are valid for the duration of
// the callback or until the next physics step, whichever ends first; keep a Ref to hold on.

#include <span>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::physics3d {

using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

class Collider;
class Rigidbody;

// One point of a contact, seen from the side receiving the report.
struct ContactPoint {
    Vec3 point;            // world position, midway between the two surfaces
    Vec3 normal;           // unit, pointing from the other collider towards this one
    float separation = 0;  // metres; negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A collision as one side sees it (OnCollisionEnter/Stay/Exit).
struct Collision {
    Collider* collider = nullptr;    // the other side's collider
    Rigidbody* rigidbody = nullptr;  // the other side's body, nullptr for a static collider
    // The other side's object: its body's object when it has a body, else its collider's.
    SceneObject* gameObject = nullptr;
    // Contact points, empty in an exit report.
    std::span<const ContactPoint> contacts;
    // Velocity of the other side relative to this side before the step that made the
    // contact (metres per second).
    Vec3 relativeVelocity;
    // Total impulse the solver applied at the contact this step (newton seconds), along the
    // contact normals as this side sees them.
    Vec3 impulse;
    // This side's body velocity as the report is made, after the step (zero without a body).
    Vec3 bodyVelocity;

    Transform& transform() const { return gameObject->transform(); }
    // The top of the other side's hierarchy.
    SceneObject& root() const {
        SceneObject* o = gameObject;
        while (o->parent())
            o = o->parent();
        return *o;
    }
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const {
        return contacts[static_cast<std::size_t>(index)];
    }
};

// The nearest hit of a ray cast.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;         // unit surface normal at the hit
    float distance = 0;  // metres from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or nullptr

    Transform& transform() const;
};

}  // namespace breakroom::platform::physics3d

#pragma once
// Colliders: the shapes physics sees on a scene object. A collider belongs to the nearest
// Rigidbody on its object or above it (several colliders make one compound body); without
// one it is static and follows its transform when moved. A trigger collider reports overlaps
// (OnTriggerEnter/Stay/Exit) instead of colliding.
//
// Sizes are in the object's space: the object's scale (lossy scale) multiplies them when the
// collider is built, that is when it is enabled or one of its setters is called. The offset of a
// collider on a child object relative to its body is taken at the same moment.
//
// The editor-set fields below are the values used when the collider is enabled; change them at
// run time with the setters, which rebuild the collider before the next step.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics3d/BulletPtr.h"

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics3d/Layers.h"

class btCollisionShape;
class btCollisionObject;

namespace breakroom::platform::physics3d {

using engine::Quat;
using engine::Vec3;

class PhysicsWorld3D;
class Rigidbody;
class IContactListener3D;

class Collider : public engine::Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    // Offset of the shape's centre from the object's origin, in the object's space.
    Vec3 center;
    // Coulomb friction, 0 (ice) .. 1 and above; two colliders use the mean of theirs.
    float friction = 0.6f;
    // Restitution, 0 (no bounce) .. 1 (full bounce); two colliders use the mean of theirs.
    float bounciness = 0;

    void SetTrigger(bool trigger);
    void SetCenter(Vec3 c);
    void SetMaterial(float frictionValue, float bouncinessValue);

    // The body this collider belongs to, or nullptr for a static collider or while disabled.
    Rigidbody* attachedRigidbody() const { return _body; }
    // True while the collider takes part in the simulation (enabled on an active object).
    bool registered() const { return _physics != nullptr; }
    int layer() const;

    // The point of the collider nearest to a world point: the point itself when it lies inside.
    Vec3 ClosestPoint(Vec3 worldPoint) const;
    // The collider's placement in the world: its object's placement with the centre offset.
    Vec3 WorldCenter() const;
    Quat WorldRotation() const;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

    // Builds the Bullet shape for the given object scale.
    virtual BulletPtr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
    // The nearest point to `p` in the collider's own space (centre at the origin, scaled).
    virtual Vec3 ClosestPointLocal(Vec3 p, Vec3 scale) const = 0;
    // A character controller moves itself and never joins a body.
    virtual bool standalone() const { return false; }
    void MarkDirty();

private:
    friend class PhysicsWorld3D;
    friend class Rigidbody;

    PhysicsWorld3D* _physics = nullptr;
    BulletPtr<btCollisionShape> _shape;
    // Its own collision object: static colliders, triggers, character controllers.
    BulletPtr<btCollisionObject> _object;
    Rigidbody* _body = nullptr;
    int _childIndex = -1;
    Vec3 _localPosition;  // relative to the body, when it has one
    Quat _localRotation;
    Vec3 _lastPosition;  // last pose given to Bullet, to notice moves of static colliders
    Quat _lastRotation;
    bool _dirty = true;
    // The components that hear this collider's contacts (on its object, then its body's), by
    // instance id, so that reports need not look for listeners each step.
    struct ListenerEntry {
        std::uint64_t id;
        engine::Component* component;
        IContactListener3D* listener;  // nullptr for a component that does not listen
    };
    std::vector<ListenerEntry> _listeners;
};

// A sphere of `radius` (object units) around the centre.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void SetRadius(float r);

protected:
    BulletPtr<btCollisionShape> MakeShape(Vec3 scale) const override;
    Vec3 ClosestPointLocal(Vec3 p, Vec3 scale) const override;
};

// A box of `size` (full edge lengths, object units) around the centre.
class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    void SetSize(Vec3 s);

protected:
    BulletPtr<btCollisionShape> MakeShape(Vec3 scale) const override;
    Vec3 ClosestPointLocal(Vec3 p, Vec3 scale) const override;
};

// A capsule along one of the object's axes: `height` is its whole length, caps included
// (at least 2 × radius).
class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };
    float radius = 0.5f;
    float height = 2;
    int direction = Y;
    void SetRadius(float r);
    void SetHeight(float h);
    void SetDirection(int axis);

    // The scaled radius and the half length of the segment between the caps' centres.
    void ScaledSize(Vec3 scale, float& scaledRadius, float& halfSegment) const;

protected:
    BulletPtr<btCollisionShape> MakeShape(Vec3 scale) const override;
    Vec3 ClosestPointLocal(Vec3 p, Vec3 scale) const override;
};

}  // namespace breakroom::platform::physics3d

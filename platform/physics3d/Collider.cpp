/*
 * Registers colliders with the 3D physics and works out the Bullet shape and nearest point of
 * spheres, boxes and capsules at a given object scale. Setters store their value and call
 * MarkDirty, which only raises flags; the physics world does the rebuilding. ClosestPoint handles
 * placement for all shapes, so each ClosestPointLocal only deals with a shape centred on the
 * origin.
 */
#include "platform/physics3d/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/internal/Bullet.h"

namespace breakroom::platform::physics3d {

namespace {
float MaxOf(Vec3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}
float AxisOf(Vec3 v, int a) {
    return a == 0 ? v.x : (a == 1 ? v.y : v.z);
}
void SetAxisOf(Vec3& v, int a, float value) {
    (a == 0 ? v.x : (a == 1 ? v.y : v.z)) = value;
}
}  // namespace

Collider::~Collider() = default;

void Collider::OnEnable() {
    world().Service<PhysicsWorld3D>().Add(*this);
}

void Collider::OnDisable() {
    if (_physics)
        _physics->Remove(*this);
}

// The collider's own flag is raised even while it is unregistered. The body is flagged as well,
// because its compound shape includes this collider.
void Collider::MarkDirty() {
    _dirty = true;
    if (_physics) {
        if (_body)
            _body->_dirty = true;
        _physics->MarkStructureDirty();
    }
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again costs no rebuild.
    if (trigger == isTrigger)
        return;
    isTrigger = trigger;
    MarkDirty();
}

void Collider::SetCenter(Vec3 c) {
    center = c;
    MarkDirty();
}

void Collider::SetMaterial(float frictionValue, float bouncinessValue) {
    friction = frictionValue;
    bounciness = bouncinessValue;
    MarkDirty();
}

int Collider::layer() const {
    return gameObject().layer();
}

Vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

Quat Collider::WorldRotation() const {
    return transform().rotation();
}

Vec3 Collider::ClosestPoint(Vec3 worldPoint) const {
    Vec3 s = transform().lossyScale();
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    Vec3 c = WorldCenter();
    Quat q = WorldRotation();
    // Only position and rotation are undone, not scale: `local` is still in world units, which is
    // why the shapes multiply their sizes by the scale themselves. The scale is made positive
    // first so that mirrored objects get positive sizes.
    Vec3 local = q.Inverse() * (worldPoint - c);
    return c + q * ClosestPointLocal(local, s);
}

// ---- sphere ----

void SphereCollider::SetRadius(float r) {
    radius = r;
    MarkDirty();
}

BulletPtr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    // A sphere cannot be stretched, so the largest axis scale decides: radius 0.5 at scale (1, 2,
    // 1) gives 1. The lower bound avoids a shape of no size.
    return BulletPtr<btCollisionShape>(new btSphereShape(std::max(radius * MaxOf(scale), 1e-4f)));
}

Vec3 SphereCollider::ClosestPointLocal(Vec3 p, Vec3 scale) const {
    float r = radius * MaxOf(scale);
    float d = p.Magnitude();
    // An outside point is pulled back to the surface along its own direction: with r = 1 and d = 4
    // it is multiplied by 0.25.
    return d <= r ? p : p * (r / d);
}

// ---- box ----

void BoxCollider::SetSize(Vec3 s) {
    size = s;
    MarkDirty();
}

BulletPtr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    Vec3 half = Vec3::Scale(size, scale) * 0.5f;
    half = {std::max(std::fabs(half.x), 1e-4f), std::max(std::fabs(half.y), 1e-4f),
            std::max(std::fabs(half.z), 1e-4f)};
    auto* box = new btBoxShape(internal::ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    float smallest = std::min(half.x, std::min(half.y, half.z));
    // A box 0.02 thick has a smallest half size of 0.01 and gets a margin of 0.005; from a half
    // size of 0.08 upwards it is 0.04.
    box->setMargin(std::min(0.04f, smallest * 0.5f));
    return BulletPtr<btCollisionShape>(box);
}

Vec3 BoxCollider::ClosestPointLocal(Vec3 p, Vec3 scale) const {
    Vec3 half = Vec3::Scale(size, scale) * 0.5f;
    // std::clamp needs its lower bound to be no greater than the upper, which a negative size
    // would break.
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
            std::clamp(p.z, -half.z, half.z)};
}

// ---- capsule ----

void CapsuleCollider::SetRadius(float r) {
    radius = r;
    MarkDirty();
}
void CapsuleCollider::SetHeight(float h) {
    height = h;
    MarkDirty();
}
void CapsuleCollider::SetDirection(int axis) {
    direction = std::clamp(axis, 0, 2);
    MarkDirty();
}

// The larger scale across the axis sets the radius, the scale along it the length. A Y capsule of
// radius 0.5 and height 2 at scale (1, 3, 2) gets radius 1, length 6 and half segment 2. The
// length never drops below the diameter, so the half segment is not negative.
void CapsuleCollider::ScaledSize(Vec3 scale, float& scaledRadius, float& halfSegment) const {
    // Clamped again because `direction` is public and can be set without SetDirection.
    int a = std::clamp(direction, 0, 2);
    float across = 0;
    for (int i = 0; i < 3; ++i) {
        if (i != a)
            across = std::max(across, AxisOf(scale, i));
    }
    scaledRadius = std::max(radius * across, 1e-4f);
    float len = std::max(height * AxisOf(scale, a), 2 * scaledRadius);
    halfSegment = len * 0.5f - scaledRadius;
}

BulletPtr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    float r, hs;
    ScaledSize(scale, r, hs);
    switch (std::clamp(direction, 0, 2)) {
        case X:
            return BulletPtr<btCollisionShape>(new btCapsuleShapeX(r, hs * 2));
        case Z:
            return BulletPtr<btCollisionShape>(new btCapsuleShapeZ(r, hs * 2));
        default:
            // Bullet's plain capsule lies along Y. The second argument is the distance between cap
            // centres, not the whole length.
            return BulletPtr<btCollisionShape>(new btCapsuleShape(r, hs * 2));
    }
}

Vec3 CapsuleCollider::ClosestPointLocal(Vec3 p, Vec3 scale) const {
    float r, hs;
    ScaledSize(scale, r, hs);
    int a = std::clamp(direction, 0, 2);
    Vec3 s;
    // Finds the nearest point on the segment between the cap centres, then goes out from it by at
    // most the radius. With r = 1 and hs = 2 along Y, (4, 1, 0) gives (1, 1, 0) and (0, 5, 0)
    // gives the tip, (0, 3, 0).
    SetAxisOf(s, a, std::clamp(AxisOf(p, a), -hs, hs));
    Vec3 d = p - s;
    float len = d.Magnitude();
    return len <= r ? p : s + d * (r / len);
}

}  // namespace breakroom::platform::physics3d

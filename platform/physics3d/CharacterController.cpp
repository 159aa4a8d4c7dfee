/*
 * Moves an upright capsule by sweeping it through the 3D physics. Move goes up to the first hit,
 * turns what is left along the surface and sweeps again, then writes the transform once.
 * SimpleMove builds such a motion from a speed and its own falling speed, relying on the grounded
 * flag the previous Move left.
 */
#include "platform/physics3d/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/internal/Bullet.h"

namespace breakroom::platform::physics3d {

namespace {
constexpr int kMoveIterations = 3;
}

CharacterController::CharacterController() {
    center = {0, 1, 0};  // the capsule stands on the object's origin
}

BulletPtr<btCollisionShape> CharacterController::MakeShape(Vec3 scale) const {
    float r = std::max(radius * std::max(scale.x, scale.z), 1e-3f);
    float len = std::max(height * scale.y, 2 * r);
    // Bullet wants the distance between the cap centres: radius 0.5 and height 2 give 1. A height
    // below the diameter gives 0, a sphere.
    return BulletPtr<btCollisionShape>(new btCapsuleShape(r, len - 2 * r));
}

Vec3 CharacterController::ClosestPointLocal(Vec3 p, Vec3 scale) const {
    float r = std::max(radius * std::max(scale.x, scale.z), 1e-3f);
    float hs = std::max(height * scale.y, 2 * r) * 0.5f - r;
    Vec3 s{0, std::clamp(p.y, -hs, hs), 0};
    Vec3 d = p - s;
    float len = d.Magnitude();
    return len <= r ? p : s + d * (r / len);
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    _grounded = false;
    _fallSpeed = 0;
    _velocity = {};
}

bool CharacterController::Move(Vec3 motion) {
    if (!registered())
        return false;
    PhysicsWorld3D& physics = world().Service<PhysicsWorld3D>();
    Vec3 scale = transform().lossyScale();
    float r = std::max(radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), 1e-3f);
    float hs = std::max(height * std::fabs(scale.y), 2 * r) * 0.5f - r;
    // A surface tilted by t degrees has a unit normal with y = cos(t): at a limit of 45 the bound
    // is about 0.707, so a 30 degree slope (0.87) is ground and a 60 degree one (0.5) is not.
    const float minGroundY = std::cos(slopeLimit * engine::kDeg2Rad);

    Vec3 start = transform().position();
    Vec3 centre = WorldCenter();
    Vec3 remaining = motion;
    bool blocked = false;
    // Ground must be found anew by each move; even a zero motion ends ungrounded.
    _grounded = false;
    for (int i = 0; i < kMoveIterations && remaining.SqrMagnitude() > 1e-10f; ++i) {
        RaycastHit hit;
        float fraction = 1;
        if (!physics.SweepController(*this, centre, remaining, r, hs, collisionMask, hit,
                                     fraction)) {
            centre += remaining;
            break;
        }
        blocked = true;
        float len = remaining.Magnitude();
        // Stops `skinWidth` short of the hit: a 1 m move hit halfway travels 0.48 m. The lower
        // bound keeps a capsule already closer than that from backing away.
        float travel = std::max(0.0f, fraction * len - skinWidth);
        Vec3 dir = remaining / len;
        centre += dir * travel;
        if (hit.normal.y >= minGroundY)
            _grounded = true;
        // Slide along what stopped it with what is left of the move.
        Vec3 rest = dir * (len - travel);
        // Drops the part pointing into the surface; a head-on hit leaves nothing and ends the
        // loop.
        remaining = rest - hit.normal * Vec3::Dot(rest, hit.normal);
    }
    // WorldCenter still gives the starting centre here, so this must come before SetPosition.
    Vec3 end = start + (centre - WorldCenter());
    transform().SetPosition(end);
    float dt = world().time.deltaTime();
    _velocity = dt > 0 ? (end - start) / dt : Vec3{};
    return blocked;
}

bool CharacterController::SimpleMove(Vec3 speed) {
    float dt = world().time.deltaTime();
    if (_grounded)
        _fallSpeed = 0;
    // Falling speed builds up over airborne calls: with gravity -10 and 0.02 s frames it is -0.2,
    // -0.4, -0.6. `speed.y` is not used.
    _fallSpeed += world().Service<PhysicsWorld3D>().gravity().y * dt;
    Vec3 motion{speed.x * dt, _fallSpeed * dt, speed.z * dt};
    return Move(motion);
}

}  // namespace breakroom::platform::physics3d

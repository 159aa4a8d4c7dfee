#pragma once
// CharacterController: an upright capsule that moves where it is told and stops at solid
// colliders instead of being pushed by the simulation, for walking characters. It is a
// collider (dynamic bodies bump into it) but never part of a body. Colliders under the same
// root object (the character's own ragdoll, say) do not block it.

#include "platform/physics3d/BulletPtr.h"
#include "platform/physics3d/Collider.h"

namespace breakroom::platform::physics3d {

class CharacterController : public Collider {
public:
    CharacterController();

    float radius = 0.5f;
    float height = 2;  // whole length along the object's up axis, caps included
    // The gap kept between the capsule and what it stops at (metres).
    float skinWidth = 0.02f;
    // The steepest ground, in degrees from level, that counts as ground.
    float slopeLimit = 45;
    // The layers that block it.
    LayerMask collisionMask = ~LayerMask::Of(layers::kRagdoll);

    // Moves by `motion` (world metres), sliding along what it meets. Does nothing while the
    // controller is disabled. Returns true when something blocked the move.
    bool Move(Vec3 motion);
    // Moves at `speed` (world metres per second) along the ground for this frame's time,
    // falling under gravity when not grounded.
    bool SimpleMove(Vec3 speed);

    // True when the last move ended standing on ground.
    bool isGrounded() const { return _grounded; }
    // The velocity of the last move (metres per second of the frame's time).
    Vec3 velocity() const { return _velocity; }

protected:
    BulletPtr<btCollisionShape> MakeShape(Vec3 scale) const override;
    Vec3 ClosestPointLocal(Vec3 p, Vec3 scale) const override;
    bool standalone() const override { return true; }
    void OnDisable() override;

private:
    bool _grounded = false;
    float _fallSpeed = 0;
    Vec3 _velocity;
};

}  // namespace breakroom::platform::physics3d

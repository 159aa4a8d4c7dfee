#pragma once
// FractureOnImpact: shatters its object into box pieces the first time something hits it hard
// enough. On the first contact that begins with a relative speed above `minImpactSpeed` (from a
// collider on one of `breakingLayers`) it hides the object: its renderers and colliders, and
// those of its children, are disabled, and so is a Rigidbody on the object itself, so the empty
// shell stops moving. In its place it spawns piecesX × piecesY × piecesZ pieces that fill the
// object's bounds, each a box with the object's colour, a dynamic body and a box collider, then
// raises `onFractured`. It happens once: later contacts, and later calls to Fracture, do nothing.
//
// The bounds are those of the object's own MeshRenderer primitive, else of its own BoxCollider,
// else a 1 m cube, in the object's space (its scale and rotation apply). Each piece moves on
// with the motion of the body the object belongs to at the moment of the impact (its velocity
// plus the spin's velocity at the piece) and is pushed outward from the bounds' centre by
// `explosionForce`. The pieces are grouped under one new root object, which destroys itself,
// pieces and all, `pieceLifetime` seconds of scaled time later, whatever becomes of the
// original object. Nothing here is random: the same impact gives the same pieces.
//
// Contacts reach a disabled component too (as they do every listener); a disabled
// FractureOnImpact ignores them. Kinds that filter impacts override OnCollisionEnter and call
// HandleImpact for the contacts they let through.

#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/World.h"
#include "platform/physics3d/Collision.h"
#include "platform/physics3d/ContactListener3D.h"
#include "platform/physics3d/Layers.h"

namespace breakroom::platform::effects {

class FractureOnImpact : public engine::Component, public physics3d::IContactListener3D {
public:
    // Metres per second; a contact must approach faster than this (exactly this is not enough).
    float minImpactSpeed = 2;
    // Pieces along the object's own x, y and z axes; each at least 1.
    int piecesX = 3;
    int piecesY = 3;
    int piecesZ = 3;
    // Seconds of scaled time the pieces last; 0 or less keeps them.
    float pieceLifetime = 3;
    // Kilograms, each piece; above 0.
    float pieceMass = 0.1f;
    // Newton seconds given to each piece away from the bounds' centre (0: no push); a piece
    // moves off at explosionForce / pieceMass metres per second on top of the inherited motion.
    float explosionForce = 0;
    // The layers whose colliders can break the object.
    physics3d::LayerMask breakingLayers = physics3d::LayerMask::Everything();

    // Raised once, just after the pieces appear.
    engine::WiredEvent<> onFractured;

    // Shatters the object now, whatever hit it. Does nothing when it already shattered.
    void Fracture();
    bool fractured() const { return _fractured; }
    // The pieces made (empty before); each reads empty once destroyed.
    const std::vector<engine::Ref<engine::SceneObject>>& pieces() const { return _pieces; }

    void OnCollisionEnter(const physics3d::Collision& collision) override;

protected:
    // Shatters the object when the contact is fast enough and from a breaking layer, and the
    // component is enabled. Returns true when this contact shattered it.
    bool HandleImpact(const physics3d::Collision& collision);

private:
    std::vector<engine::Ref<engine::SceneObject>> _pieces;
    bool _fractured = false;
};

}  // namespace breakroom::platform::effects

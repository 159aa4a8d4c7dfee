/*
 * Replaces an object with a grid of box pieces that inherit its motion. A contact passes through
 * HandleImpact's filters to Fracture, which can also be called directly, and the `_fractured` flag
 * lets the work happen once. Fracture reads the motion and look of the original first, then
 * switches the original off, then builds the pieces from its bounds. The pieces hang under a
 * separate root whose PieceExpiry removes them, and the event comes last.
 */
#include "platform/effects/FractureOnImpact.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics3d/Collider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderProperty.h"

namespace breakroom::platform::effects {

namespace {

using engine::SceneObject;
using engine::Vec3;

// A piece thinner than this (metres) would give the physics a degenerate box, as the flat
// primitives (plane, quad) would.
constexpr float kMinPieceEdge = 0.01f;

int ColorId() {
    static const int id = render::ShaderProperty::ToID("_Color");
    return id;
}

// Destroys its object, the pieces' root, when the pieces' time is up. It lives on the pieces
// rather than on the original so that the pieces go whatever becomes of the original.
class PieceExpiry : public engine::Component {
public:
    void Begin(float seconds) { StartRoutine(Expire(seconds)); }

private:
    // The parameter is taken by value, so the coroutine keeps its own copy across the wait, after
    // Begin has returned.
    engine::Routine Expire(float seconds) {
        co_await engine::WaitSeconds{seconds};
        world().Destroy(gameObject());
    }
};

// The defaults describe a 1 m cube about the origin, which LocalBounds returns when the object has
// neither a mesh nor a box collider.
struct Bounds {
    Vec3 center;
    Vec3 size{1, 1, 1};
};

// Edge lengths of each primitive before the object's scale. Plane and Quad have no thickness, so
// Fracture has to widen their pieces to kMinPieceEdge.
Vec3 PrimitiveSize(render::PrimitiveMesh mesh) {
    switch (mesh) {
        case render::PrimitiveMesh::Box:
        case render::PrimitiveMesh::Sphere:
            return {1, 1, 1};
        case render::PrimitiveMesh::Capsule:
        case render::PrimitiveMesh::Cylinder:
            return {1, 2, 1};
        case render::PrimitiveMesh::Plane:
            return {10, 0, 10};
        case render::PrimitiveMesh::Quad:
            return {1, 1, 0};
    }
    return {1, 1, 1};
}

// The object's bounds in its own space: what it is drawn as, else what it collides as.
Bounds LocalBounds(const SceneObject& o) {
    if (auto* mesh = o.GetComponent<render::MeshRenderer>())
        return {{}, PrimitiveSize(mesh->mesh)};
    if (auto* box = o.GetComponent<physics3d::BoxCollider>())
        return {box->center, box->size};
    return {};
}

// Gives a count that is at least 1, since Fracture divides the bounds by it: a `piecesX` of 0 is
// logged and becomes 1.
int CheckedCount(engine::World& world, const SceneObject& o, const char* field, int count) {
    if (count >= 1)
        return count;
    world.log.Error("FractureOnImpact '{}': {} {} refused, it must be at least 1; using 1",
                    o.Path(), field, count);
    return 1;
}

}  // namespace

void FractureOnImpact::OnCollisionEnter(const physics3d::Collision& collision) {
    HandleImpact(collision);
}

bool FractureOnImpact::HandleImpact(const physics3d::Collision& collision) {
    if (_fractured || !enabled() || !collision.collider)
        return false;
    if (!breakingLayers.Contains(collision.collider->layer()))
        return false;
    // Written as a negated comparison so that a NaN speed is refused as well; with the default
    // threshold, a speed of exactly 2 is refused too.
    if (!(collision.relativeVelocity.Magnitude() > minImpactSpeed))
        return false;
    Fracture();
    return true;
}

void FractureOnImpact::Fracture() {
    if (_fractured)
        return;
    // Set before any other work, so a listener of `onFractured` that calls Fracture again returns
    // at once.
    _fractured = true;
    engine::World& w = world();
    SceneObject& self = gameObject();
    engine::Transform& t = transform();

    const int nx = CheckedCount(w, self, "piecesX", piecesX);
    const int ny = CheckedCount(w, self, "piecesY", piecesY);
    const int nz = CheckedCount(w, self, "piecesZ", piecesZ);
    float mass = pieceMass;
    // The negated test also catches NaN. The mass must be above 0 because the outward push is
    // divided by it below.
    if (!(mass > 0)) {
        w.log.Error("FractureOnImpact '{}': pieceMass {} refused, it must be above 0; using 1",
                    self.Path(), mass);
        mass = 1;
    }

    // The motion the pieces carry on with, read before the body is switched off.
    Vec3 bodyVelocity, bodySpin, bodyCentre;
    // The body may belong to a parent when this object is one part of a larger one. Only a body on
    // the object itself is switched off further down, so a parent's body stays enabled.
    if (auto* body = self.GetComponentInParent<physics3d::Rigidbody>(); body && body->enabled()) {
        bodyVelocity = body->velocity();
        bodySpin = body->angularVelocity();
        bodyCentre = body->position();
    }
    render::Material* material = nullptr;
    engine::Color color = engine::Color::White();
    if (auto* look = self.GetComponent<render::MeshRenderer>()) {
        material = look->sharedMaterial();
        color = look->ResolveColor(ColorId());
    }

    for (auto* r : self.GetComponentsInChildren<render::Renderer>())
        r->SetEnabled(false);
    // The pieces appear in the space these colliders fill, and would collide with the shell if it
    // stayed solid.
    for (auto* c : self.GetComponentsInChildren<physics3d::Collider>())
        c->SetEnabled(false);
    if (auto* body = self.GetComponent<physics3d::Rigidbody>())
        body->SetEnabled(false);

    const Bounds bounds = LocalBounds(self);
    const Vec3 scale = t.lossyScale();
    const engine::Quat rotation = t.rotation();
    const Vec3 counts{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
    // Size of one grid cell before scaling: a unit box with 3 pieces along x gives 1/3, and an
    // object scale of 2 makes that piece 2/3 m long.
    const Vec3 localPiece{bounds.size.x / counts.x, bounds.size.y / counts.y,
                          bounds.size.z / counts.z};
    Vec3 pieceSize = Vec3::Scale(localPiece, scale);
    // A mirrored object has a negative scale, so the sign is dropped before the minimum is
    // applied; otherwise such an edge would collapse to 0.01.
    pieceSize = {std::max(std::fabs(pieceSize.x), kMinPieceEdge),
                 std::max(std::fabs(pieceSize.y), kMinPieceEdge),
                 std::max(std::fabs(pieceSize.z), kMinPieceEdge)};
    const Vec3 worldCentre = t.TransformPoint(bounds.center);
    const Vec3 corner = bounds.center - bounds.size * 0.5f;

    render::MaterialPropertyBlock tint;
    tint.SetColor(ColorId(), color);

    // The root sits at the origin, so each piece's local placement is its world placement.
    SceneObject& root = w.CreateObject(self.name() + " pieces");
    _pieces.clear();
    // Widened before multiplying, so that large counts do not overflow int.
    _pieces.reserve(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) *
                    static_cast<std::size_t>(nz));
    int index = 0;
    for (int ix = 0; ix < nx; ++ix) {
        for (int iy = 0; iy < ny; ++iy) {
            for (int iz = 0; iz < nz; ++iz) {
                // The half steps aim at cell centres: a size of 1 in 3 pieces starts at corner
                // -0.5 and gives -1/3, 0 and 1/3.
                Vec3 local = corner + Vec3::Scale(localPiece, {ix + 0.5f, iy + 0.5f, iz + 0.5f});
                Vec3 p = t.TransformPoint(local);
                SceneObject& piece =
                    w.CreateObject(self.name() + " piece " + std::to_string(index++), &root);
                piece.SetLayer(self.layer());
                piece.transform().SetPositionAndRotation(p, rotation);
                piece.transform().SetLocalScale(pieceSize);

                auto& look = piece.AddComponent<render::MeshRenderer>();
                look.mesh = render::PrimitiveMesh::Box;
                look.SetSharedMaterial(material);
                look.SetPropertyBlock(tint);

                piece.AddComponent<physics3d::BoxCollider>();
                auto& body = piece.AddComponent<physics3d::Rigidbody>();
                body.SetMass(mass);
                // Velocity of a point on a rigid body: a spin of 2 rad/s about y, at a piece 0.5 m
                // along x from the body's centre, adds 1 m/s along -z.
                Vec3 v = bodyVelocity + Vec3::Cross(bodySpin, p - bodyCentre);
                v += (p - worldCentre).Normalized() * (explosionForce / mass);
                body.SetVelocity(v);
                body.SetAngularVelocity(bodySpin);
                _pieces.emplace_back(piece);
            }
        }
    }
    if (pieceLifetime > 0)
        root.AddComponent<PieceExpiry>().Begin(pieceLifetime);

    // Raised last, so listeners find `pieces()` filled and their velocities set.
    onFractured.Invoke();
}

}  // namespace breakroom::platform::effects

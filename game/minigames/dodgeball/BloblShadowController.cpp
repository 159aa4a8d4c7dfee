/*
 * Casts a ray down each frame and places, tilts, scales and tints a shadow object from the hit.
 * Start finds the renderer and records the starting scale and colour that Update blends from;
 * until it succeeds, Update does nothing.
 */
#include "game/minigames/dodgeball/BloblShadowController.h"

#include "platform/engine/World.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/render/Renderer.h"

namespace breakroom::game {

using platform::engine::Color;
using platform::engine::Quat;
using platform::engine::Vec3;
namespace math = platform::engine::math;

namespace {

int ColorID() {
    static const int id = platform::render::ShaderProperty::ToID("_Color");
    return id;
}

// The shortest rotation that turns the world's up axis onto `to` (a unit vector).
Quat UpTo(Vec3 to) {
    const Vec3 up = Vec3::Up();
    const float d = Vec3::Dot(up, to);
    // Near straight down, both the cross product and 1 + d approach zero and give no usable axis,
    // so a half turn about the right axis is used.
    if (d < -0.9999f)
        return Quat::AngleAxis(180, Vec3::Right());
    const Vec3 c = Vec3::Cross(up, to);
    // Adding 1 to the dot product yields the half-angle rotation once normalized: for a normal at
    // 90 degrees, d is 0 and w becomes about 0.707.
    return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
}

}  // namespace

void BloblShadowController::Start() {
    auto* shadow = shadowObject.Get();
    if (!shadow) {
        world().log.Error("BloblShadowController '{}' has no shadow object", gameObject().Path());
        return;
    }
    _renderer = shadow->GetComponentInChildren<platform::render::Renderer>();
    if (!_renderer) {
        world().log.Error("BloblShadowController '{}': shadow '{}' has no renderer",
                          gameObject().Path(), shadow->Path());
        return;
    }
    if (auto* material = _renderer->sharedMaterial())
        _baseColor = material->color();
    _refernceScale = shadow->transform().localScale().x;
    _ready = true;
}

void BloblShadowController::Update() {
    auto* shadow = shadowObject.Get();
    auto* renderer = _renderer.Get();
    if (!_ready || !shadow || !renderer)
        return;
    platform::physics3d::RaycastHit hit;
    auto& physics = world().Service<platform::physics3d::PhysicsWorld3D>();
    if (physics.Raycast(transform().position(), -Vec3::Up(), hit, kMaxDistance, layerMask)) {
        const float d = hit.distance;
        // The distance itself is the blend factor: at 0.5 units with the default scales, the
        // shadow is 1.25 times its starting size.
        const float s = math::Lerp(minScale * _refernceScale, maxScale * _refernceScale, d);
        auto& t = shadow->transform();
        t.SetLocalScale({s, s, 1});
        t.SetPosition(hit.point + Vec3::Up() * kLift);
        t.SetRotation(UpTo(hit.normal));
        _block.SetColor(ColorID(), Color::Lerp(_baseColor, MaxHeightColor, d / kFadeHeight));
    } else {
        // Only the colour changes here; the shadow keeps its last position and scale while
        // invisible.
        _block.SetColor(ColorID(), Color{0, 0, 0, 0});
    }
    renderer->SetPropertyBlock(_block);
}

}  // namespace breakroom::game

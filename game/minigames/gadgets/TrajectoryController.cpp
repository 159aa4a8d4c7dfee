/*
 * Predicts a launch in two passes over the same ArcPoint formula. The first walks coarse segments
 * up to the fall time to find where the arc is blocked, and the second spreads the line's points
 * evenly in time up to that end. SetVelocity supplies the aim, Start reads gravity and layers, and
 * Update redraws every frame, so a new aim shows at the next drawing.
 */
#include "game/minigames/gadgets/TrajectoryController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace breakroom::game {

using platform::engine::Vec2;
using platform::engine::Vec3;

namespace {

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

void TrajectoryController::SetVelocity(Vec2 v) {
    const Vec2 scaled = v * velocityMultiplier;
    // A velocity that overflows or is NaN is dropped, and the previous aim stays.
    if (!Finite(scaled.x) || !Finite(scaled.y))
        return;
    _velocity = scaled;
}

Vec3 TrajectoryController::ArcPoint(Vec2 start, Vec2 v, float t) const {
    return {start.x + v.x * t, start.y + v.y * t - g * t * t * 0.5f, 0};
}

void TrajectoryController::Start() {
    g = std::fabs(world().Service<platform::physics2d::PhysicsWorld2D>().gravity().y);
    if (!canHit.empty()) {
        // Listed names replace whatever mask was set before. If none of them is known, the mask
        // stays Nothing.
        canHitMask = platform::engine::LayerMask::Nothing();
        for (const std::string& name : canHit) {
            const int layer = platform::engine::NameToLayer(name);
            if (layer < 0) {
                world().log.Warning("TrajectoryController on '{}': no layer is named \"{}\"",
                                    gameObject().Path(), name);
                continue;
            }
            canHitMask = canHitMask | platform::engine::LayerMask::Of(layer);
        }
    }
}

void TrajectoryController::Update() {
    Draw();
}

void TrajectoryController::Draw() {
    platform::render::LineRenderer* renderer = line.Get();
    if (!renderer) {
        if (!_reportedLine) {
            world().log.Warning("TrajectoryController on '{}': no line to draw the arc with",
                                gameObject().Path());
            _reportedLine = true;
        }
        return;
    }
    const Vec3 origin = transform().position();
    const Vec2 start{origin.x, origin.y};
    Vec2 v = _velocity;
    const float gravity = Finite(g) ? std::fabs(g) : 0.0f;

    // When the arc is back at height 0; without gravity it never comes down.
    float fallTime = noGravitySeconds;
    if (gravity > 1e-6f) {
        // This is the later root of the height equation. With vy 10, gravity 10 and a start height
        // of 15, disc is 400 and the fall time (10 + 20) / 10 = 3 s.
        const float disc = v.y * v.y + 2 * gravity * std::fabs(start.y);
        fallTime = (v.y + std::sqrt(std::max(0.0f, disc))) / gravity;
    }
    if (!Finite(fallTime) || fallTime < 0)
        fallTime = 0;

    // The first segment that meets something ends the arc.
    auto& physics = world().Service<platform::physics2d::PhysicsWorld2D>();
    const int steps = std::max(1, linecastResolution);
    const float stepTime = fallTime / static_cast<float>(steps);
    Vec3 hit = ArcPoint(start, v, fallTime);
    float hitTime = fallTime;
    // The bound is inclusive, so one extra segment is tested beyond the fall time: with 10 steps
    // over 2 s, the last runs from 2.0 to 2.2 s. A hit there extends the arc a little.
    for (int i = 0; i <= steps; ++i) {
        const float t0 = stepTime * static_cast<float>(i);
        const Vec3 a = ArcPoint(start, v, t0);
        const Vec3 b = ArcPoint(start, v, t0 + stepTime);
        if (auto h = physics.Linecast({a.x, a.y}, {b.x, b.y}, canHitMask)) {
            hit = {h.point.x, h.point.y, 0};
            hitTime = t0 + stepTime * h.fraction;
            break;
        }
    }

    float endTime = 0;
    // The end time normally comes from horizontal distance over speed, so a hit 6 units away at vx
    // 3 gives 2 s. With vx 0 that would divide by zero, hence the time of the hit is used. Only
    // the local v changes, not the stored aim.
    if (v.x == 0) {
        v.x = 0.1f * velocityMultiplier;
        v.y *= velocityMultiplier;
        endTime = hitTime;
    } else {
        endTime = (hit.x - start.x) / v.x;
    }
    if (!Finite(endTime) || endTime < 0)
        endTime = 0;

    const int count = std::max(1, resolution);
    if (renderer->positionCount() != count + 1)
        renderer->SetPositionCount(count + 1);
    for (int i = 0; i <= count; ++i) {
        // Point 0 is the start and point count the end, which is why the line holds count + 1
        // points.
        Vec3 p = ArcPoint(start, v, endTime * static_cast<float>(i) / static_cast<float>(count));
        if (!Finite(p.x) || !Finite(p.y))
            p = {start.x, start.y, 0};
        renderer->SetPosition(i, p);
    }
    _end = renderer->GetPosition(count);
}

}  // namespace breakroom::game

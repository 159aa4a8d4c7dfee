/*
 * Draws the ring as two arcs of quads, filled part then remainder, and limits hits to the same
 * band. Drawing and hit test both treat the rectangle as a unit circle stretched by its half width
 * and half height, so they agree on an ellipse too.
 */
#include "platform/ui/RingGraphic.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"

namespace breakroom::platform::ui {

using engine::Color;
using engine::Rect;
using engine::Vec2;

const Texture* RingGraphic::mainTexture() const {
    const Sprite* s = sprite.Get();
    return s ? s->texture() : nullptr;
}

bool RingGraphic::IsRaycastLocationValid(Vec2 local) const {
    const Rect r = rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0)
        return false;
    const Vec2 c = r.Center();
    // Scaled so the outer edge is at distance 1: in a rectangle 100 wide, 45 right of centre gives
    // 0.9, a hit at thickness 0.2, while 30 gives 0.6, a miss in the hole.
    const float dx = (local.x - c.x) / (r.width / 2), dy = (local.y - c.y) / (r.height / 2);
    const float d = std::sqrt(dx * dx + dy * dy);
    return d <= 1 && d >= 1 - engine::math::Clamp01(thickness);
}

void RingGraphic::PopulateMesh(UIMesh& mesh) const {
    const Rect r = rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0)
        return;
    const Sprite* s = sprite.Get();
    const Rect uv = s ? s->uvRect() : Rect{0, 0, 1, 1};
    const Vec2 c = r.Center();
    const Vec2 outer{r.width / 2, r.height / 2};
    const float inner = 1 - engine::math::Clamp01(thickness);
    const float p = engine::math::Clamp01(progress);
    const int steps = std::max(8, segments);
    const float dir = clockwise ? -1.0f : 1.0f;

    auto point = [&](float turn, float radius) {
        // With startAngle 90 and clockwise, turn 0.25 gives 0 degrees, the right-hand side.
        const float rad = (startAngle + dir * turn * 360) * engine::kDeg2Rad;
        return Vec2{c.x + std::cos(rad) * outer.x * radius, c.y + std::sin(rad) * outer.y * radius};
    };
    auto uvOf = [&](Vec2 pos) {
        return Vec2{uv.x + (pos.x - r.x) / r.width * uv.width,
                    uv.y + (pos.y - r.y) / r.height * uv.height};
    };
    // An arc of the band from turn a to turn b (shares of a full turn) as a strip of quads.
    auto arc = [&](float a, float b, Color col) {
        // Progress 0 or 1 leaves one of the two arcs empty.
        if (b <= a)
            return;
        // Quads are shared out by arc length: 0.3 of a turn at 64 steps gives 20, and a sliver
        // still gets one.
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) * static_cast<float>(steps))));
        for (int i = 0; i < n; ++i) {
            const float t0 = a + (b - a) * static_cast<float>(i) / static_cast<float>(n);
            const float t1 = a + (b - a) * static_cast<float>(i + 1) / static_cast<float>(n);
            const Vec2 o0 = point(t0, 1), o1 = point(t1, 1), i0 = point(t0, inner),
                       i1 = point(t1, inner);
            // Vertices are not shared between quads, so the colour changes sharply where the arcs
            // meet.
            const auto v0 = mesh.AddVertex(i0, uvOf(i0), col);
            const auto v1 = mesh.AddVertex(o0, uvOf(o0), col);
            const auto v2 = mesh.AddVertex(o1, uvOf(o1), col);
            const auto v3 = mesh.AddVertex(i1, uvOf(i1), col);
            mesh.AddTriangle(v0, v1, v2);
            mesh.AddTriangle(v2, v3, v0);
        }
    };
    arc(0, p, progressColor);
    arc(p, 1, color);
}

}  // namespace breakroom::platform::ui

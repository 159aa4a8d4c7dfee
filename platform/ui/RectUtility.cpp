#include "platform/ui/RectUtility.h"

#include <cmath>

namespace breakroom::platform::ui {

using engine::Mat4;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

bool RectUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                     Vec2& local) {
    // The rectangle's plane is origin + u * xAxis + v * yAxis in world space; the view looks
    // along z, so the point under the screen point solves the 2x2 system of the x and y rows.
    // Solving forward rather than inverting keeps a flattened (zero-scale) plane a miss.
    const Mat4 m = rect.localToWorldMatrix();
    const float ax = m.m[0][0], ay = m.m[0][1], az = m.m[0][2];
    const float bx = m.m[1][0], by = m.m[1][1], bz = m.m[1][2];
    const float det = ax * by - bx * ay;
    // Edge-on (or flattened) when the projected area is a tiny share of the plane's own.
    const float area = std::sqrt((ax * ax + ay * ay + az * az) * (bx * bx + by * by + bz * bz));
    if (!(std::fabs(det) > 1e-6f * area))
        return false;
    const float dx = screen.x - m.m[3][0], dy = screen.y - m.m[3][1];
    local = Vec2{(dx * by - bx * dy) / det, (ax * dy - dx * ay) / det};
    return true;
}

bool RectUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().Contains(local);
}

std::array<Vec3, 4> RectUtility::GetWorldCorners(const RectTransform& rect) {
    const Rect r = rect.rect();
    const Mat4 m = rect.localToWorldMatrix();
    return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0}),
            m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}),
            m.MultiplyPoint({r.x + r.width, r.y, 0})};
}

}  // namespace breakroom::platform::ui

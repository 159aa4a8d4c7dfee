#pragma once
// Rotation helpers the character and ragdoll layers share.

#include <cmath>

#include "platform/engine/Math.h"

namespace breakroom::platform::character {

using engine::Quat;
using engine::Vec3;

// The shortest rotation that turns direction `from` onto direction `to`.
inline Quat FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0 || b.SqrMagnitude() == 0)
        return Quat::Identity();
    float d = Vec3::Dot(a, b);
    if (d < -0.999999f) {
        // Opposite: turn half way round any axis square to `a`.
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vec3::Cross(Vec3::Up(), a);
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0};
    }
    Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
}

// The rotation as an axis times its angle in radians (the shorter way round).
inline Vec3 ToRotationVector(Quat q) {
    if (q.w < 0)
        q = {-q.x, -q.y, -q.z, -q.w};
    Vec3 v{q.x, q.y, q.z};
    float s = v.Magnitude();
    if (s < 1e-7f)
        return v * 2.0f;
    float angle = 2 * std::atan2(s, q.w);
    return v * (angle / s);
}

}  // namespace breakroom::platform::character

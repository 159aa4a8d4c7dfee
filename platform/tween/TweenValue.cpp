#include "platform/tween/TweenValue.h"

namespace breakroom::platform::tween::detail {

engine::Quat SlerpUnclamped(engine::Quat a, engine::Quat b, float t) {
    float d = engine::Quat::Dot(a, b);
    if (d < 0) {
        // The same rotation the other way round: take the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly the same rotation: a straight blend is accurate and avoids dividing by ~0.
        engine::Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                       a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(std::min(d, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    engine::Quat r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                   a.w * wa + b.w * wb};
    return r.Normalized();
}

}  // namespace breakroom::platform::tween::detail

#pragma once
// What a tween animates. TweenValue is the interface the runner drives: it reads the start
// value once, when the tween starts (after its delay), then sets the value at each eased
// progress. The forms here read and write through a getter and a setter:
//   BlendTween  a straight blend from the start to the end value (float, int, Vec2, Vec3,
//               Color) or a turn along the shorter arc (Quat);
//   PunchTween  a punch around the start value (float, Vec2, Vec3), see Punch.h.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/tween/Punch.h"

namespace breakroom::platform::tween {

class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Reads the start value. With `relative` the end value counts from the start value
    // (an offset for numbers and vectors, a further turn for rotations).
    virtual void Start(bool relative) = 0;
    // Sets the value at eased progress t: exactly the start value at 0, exactly the end value
    // at 1, beyond them for eases that overshoot. With `snapping` numbers and vectors are
    // rounded to whole units (halves away from zero).
    virtual void Apply(float t, bool snapping) = 0;
};

// The value types a tween can blend.
template <typename T>
concept BlendValue = std::same_as<T, float> || std::same_as<T, std::int32_t> ||
    std::same_as<T, engine::Vec2> || std::same_as<T, engine::Vec3> ||
    std::same_as<T, engine::Color> || std::same_as<T, engine::Quat>;

// The value types a tween can punch.
template <typename T>
concept PunchValue =
    std::same_as<T, float> || std::same_as<T, engine::Vec2> || std::same_as<T, engine::Vec3>;

namespace detail {

// Spherical blend that keeps going past 0 and 1, for eases that overshoot.
engine::Quat SlerpUnclamped(engine::Quat a, engine::Quat b, float t);

template <typename T>
T Blend(const T& from, const T& to, float t) {
    if (t == 0)
        return from;
    if (t == 1)
        return to;
    return from + (to - from) * t;
}
// Whole numbers blend in double precision, rounded halves to even, held to the int range.
inline std::int32_t Blend(std::int32_t from, std::int32_t to, float t) {
    if (t == 0)
        return from;
    if (t == 1)
        return to;
    double v = static_cast<double>(from) +
               (static_cast<double>(to) - static_cast<double>(from)) * static_cast<double>(t);
    v = std::clamp(v, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return engine::math::RoundHalfToEven(v);
}
inline engine::Quat Blend(engine::Quat from, engine::Quat to, float t) {
    if (t == 0)
        return from;
    if (t == 1)
        return to;
    return SlerpUnclamped(from, to, t);
}

template <typename T>
T Offset(const T& from, const T& by) {
    return from + by;
}
inline std::int32_t Offset(std::int32_t from, std::int32_t by) {
    std::int64_t v = static_cast<std::int64_t>(from) + by;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
inline engine::Quat Offset(engine::Quat from, engine::Quat by) {
    return (from * by).Normalized();
}

inline float Snap(float v) {
    return std::round(v);
}
inline engine::Vec2 Snap(engine::Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}
inline engine::Vec3 Snap(engine::Vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
// Whole numbers, colours and rotations have no whole units to snap to.
inline std::int32_t Snap(std::int32_t v) {
    return v;
}
inline engine::Color Snap(engine::Color v) {
    return v;
}
inline engine::Quat Snap(engine::Quat v) {
    return v;
}

}  // namespace detail

template <BlendValue T>
class BlendTween final : public TweenValue {
public:
    BlendTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _to(end), _setter(std::move(setter)), _getter(std::move(getter)) {}

    void Start(bool relative) override {
        _from = _getter();
        if (relative)
            _to = detail::Offset(_from, _to);
    }
    void Apply(float t, bool snapping) override {
        T v = detail::Blend(_from, _to, t);
        _setter(snapping ? detail::Snap(v) : v);
    }

private:
    // What Apply reads first, so that for small values it shares one cache line.
    T _from{};
    T _to;
    std::function<void(T)> _setter;
    std::function<T()> _getter;
};

template <PunchValue T>
class PunchTween final : public TweenValue {
public:
    PunchTween(std::function<T()> getter, std::function<void(T)> setter, T strength, int vibrato,
               float elasticity)
        : _strength(strength),
          _vibrato(vibrato),
          _elasticity(elasticity),
          _setter(std::move(setter)),
          _getter(std::move(getter)) {}

    // A punch always swings around where the value was; `relative` changes nothing.
    void Start(bool /*relative*/) override { _start = _getter(); }
    void Apply(float t, bool snapping) override {
        float wave = PunchWave(t, _vibrato, _elasticity);
        T v = wave == 0 ? _start : _start + _strength * wave;
        _setter(snapping ? detail::Snap(v) : v);
    }

private:
    T _start{};
    T _strength;
    int _vibrato;
    float _elasticity;
    std::function<void(T)> _setter;
    std::function<T()> _getter;
};

}  // namespace breakroom::platform::tween

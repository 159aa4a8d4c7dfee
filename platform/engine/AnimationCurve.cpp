/*
 * Stores keyframes sorted by time and evaluates a cubic Hermite spline between them. Every way of
 * adding keys goes through Check and keeps the order, because Evaluate and AddKey find their place
 * by binary search. The factory functions only choose tangents and hand their keys to the same
 * path.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace breakroom::platform::engine {
namespace {

// Why a key cannot be stored, or empty when it can.
std::string Check(const Keyframe& k) {
    if (!std::isfinite(k.time))
        return fmt::format("its time {} is not a finite number", k.time);
    if (!std::isfinite(k.value)) {
        return fmt::format("its value {} is not a finite number", k.value);
    }
    // Infinite tangents pass, since they mark a step.
    if (std::isnan(k.inTangent) || std::isnan(k.outTangent))
        return "a tangent is NaN";
    return {};
}

bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::span<const Keyframe>(keys.begin(), keys.size())) {}

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) {
    SetKeys(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1)
        return AnimationCurve{{t0, v0, 0, 0}};
    // Equal times were handled above, so this cannot divide by zero. Reversed ends also work: both
    // differences change sign, the slope stays the same, and SetKeys sorts the two keys.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    if (t0 == t1)
        return AnimationCurve{{t0, v, 0, 0}};
    return AnimationCurve{{t0, v, 0, 0}, {t1, v, 0, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1)
        return AnimationCurve{{t0, v0, 0, 0}};
    // Flat tangents leave only the value terms of the spline: from (0, 0) to (1, 1), t = 0.25
    // gives 3 * 0.0625 - 2 * 0.015625, about 0.156.
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

float AnimationCurve::Evaluate(float t) const {
    if (_keys.empty())
        return 0;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    // Together with the check against the last key, this guarantees that the search below finds a
    // key with another one before it.
    if (std::isnan(t) || t <= first.time)
        return first.value;
    if (t >= last.time)
        return last.value;

    // The first key later than t; the one before it is at or before t, so the segment has a
    // positive length even when several keys share a time.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);

    // Must come before the spline, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
        return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis; the tangents are slopes per unit of time, so they are scaled by
    // the segment's length to become slopes per unit of s.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool AnimationCurve::SetKeys(std::span<const Keyframe> keys, std::string* whyRefused) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string why = Check(keys[i]);
        if (!why.empty()) {
            if (whyRefused)
                *whyRefused = fmt::format("key {}: {}", i, why);
            return false;
        }
    }
    // Copied and sorted aside, so `keys` may be a view of this curve's own keys.
    std::vector<Keyframe> sorted(keys.begin(), keys.end());
    // Among keys sharing a time inside the curve, the last one given starts the next segment, so
    // their order decides the value after the jump.
    std::stable_sort(sorted.begin(), sorted.end(), ByTime);
    _keys = std::move(sorted);
    return true;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!Check(key).empty())
        return -1;
    // Finds the first key not earlier than the new one, which is both where a duplicate would be
    // and where to insert: adding 1.5 to keys at 0, 1 and 2 returns index 2.
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
    if (at != _keys.end() && at->time == key.time)
        return -1;
    at = _keys.insert(at, key);
    return static_cast<int>(at - _keys.begin());
}

bool AnimationCurve::RemoveKey(std::size_t index) {
    if (index >= _keys.size())
        return false;
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

}  // namespace breakroom::platform::engine

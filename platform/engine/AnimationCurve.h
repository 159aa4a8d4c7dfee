#pragma once
// A curve of keyframes for content-shaped values (an outline flash, an easing shape, a price
// over levels): each key has a time, a value and the slopes arriving at and leaving it; between
// two keys the value follows a cubic Hermite spline. Outside the keys it holds the first or
// last key's value.

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace breakroom::platform::engine {

// One key of an AnimationCurve. Tangents are slopes in value units per time unit; an
// infinite tangent (either sign) makes the segment on that side a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving from the previous key
    float outTangent = 0;  // slope leaving towards the next key

    constexpr bool operator==(const Keyframe&) const = default;
};

inline constexpr float kStepTangent = std::numeric_limits<float>::infinity();

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (keys at equal times keep their order).
    // A set with a key that SetKeys refuses leaves the curve empty.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::span<const Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1). With t0 == t1 a single key (t0, v0).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1 (two flat keys).
    static AnimationCurve Constant(float t0, float t1, float v);
    // From (t0, v0) to (t1, v1), flat at both ends (smoothstep). With t0 == t1 a single key.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at time t: 0 for an empty curve, the only key's value for one key, the first
    // or last key's value before the first or after the last key, and the Hermite spline
    // between keys, with its tangents scaled by the time between the two keys. A segment whose
    // leaving or arriving tangent is infinite holds the earlier key's value until the later
    // key's time. A NaN time gives the first key's value.
    float Evaluate(float t) const;

    // Replaces all keys, sorted by time. Refuses (returns false, keeps the present keys and
    // says why in `whyRefused` when given) a set with a non-finite time or value or a NaN
    // tangent.
    bool SetKeys(std::span<const Keyframe> keys, std::string* whyRefused = nullptr);

    // Inserts a key in time order and returns its index; -1 (and no change) when a key at
    // that exact time exists already or the key has a non-finite time or value or a NaN tangent.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    // Removes the key at index; false when there is none.
    bool RemoveKey(std::size_t index);

    std::span<const Keyframe> Keys() const { return _keys; }
    std::size_t Length() const { return _keys.size(); }
    bool Empty() const { return _keys.empty(); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace breakroom::platform::engine

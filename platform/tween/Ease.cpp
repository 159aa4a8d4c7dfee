/*
 * Computes the sine, exponential, circular, elastic and bounce easing curves and translates eases
 * to and from their names. EvaluateCurved picks the formula for a progress t from 0 to 1, handing
 * elastic and bounce to the helpers above it. ToString and EaseFromName share one name table
 * indexed by the enum's value, so the two directions agree.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace breakroom::platform::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float OutBounce(float t) {
    // Four parabolic arcs of falling height, each touching 1 at its ends.
    constexpr float k = 7.5625f;
    // k is d squared, so the first arc reaches 1 exactly at t = 1/d. For t = 0.5 the second arc
    // applies: t becomes about -0.0455 and the result is 0.7656.
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float InBounce(float t) {
    // The out curve turned half a turn: time and value both run backwards.
    return 1 - OutBounce(1 - t);
}

// The phase shift of an elastic swing of amplitude a (at least 1) and period p, chosen so
// that the swing passes through the end value at the end.
struct Elastic {
    float amplitude;
    float shift;
};
Elastic ElasticShape(float amplitude, float period) {
    // Below 1, 1 / amplitude would leave asin's domain and give NaN. A quarter period is what the
    // general formula yields for amplitude 1.
    if (amplitude < 1)
        return {1, period / 4};
    return {amplitude, period / kTwoPi * std::asin(1 / amplitude)};
}

float InElastic(float t, float amplitude, float period) {
    if (period == 0)
        period = 0.3f;
    Elastic e = ElasticShape(amplitude, period);
    t -= 1;
    // At t = 1 the sine term is -1 / amplitude, so the result is 1. At t = 0 the factor 2^-10
    // leaves a tiny offset rather than an exact 0.
    return -(e.amplitude * std::exp2(10 * t) * std::sin((t - e.shift) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (period == 0)
        period = 0.3f;
    Elastic e = ElasticShape(amplitude, period);
    return e.amplitude * std::exp2(-10 * t) * std::sin((t - e.shift) * kTwoPi / period) + 1;
}

float InOutElastic(float t, float amplitude, float period) {
    if (period == 0)
        period = 0.3f * 1.5f;
    Elastic e = ElasticShape(amplitude, period);
    // Time now runs from -1 to 1. At the middle the swing is -1, so both halves give 0.5 and join
    // without a jump.
    t = t * 2 - 1;
    float swing = e.amplitude * std::sin((t - e.shift) * kTwoPi / period);
    if (t < 0)
        return -0.5f * std::exp2(10 * t) * swing;
    return 0.5f * std::exp2(-10 * t) * swing + 1;
}

// Order must follow the Ease enumerators, since the value is the index. A missing name would still
// compile and leave an empty entry at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

}  // namespace

namespace detail {

// The elastic eases take s as their amplitude, and a period of 0 selects their default; the other
// cases ignore both.
float EvaluateCurved(Ease ease, float t, float s, float period) {
    switch (ease) {
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InExpo:
            return std::exp2(10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            t *= 2;
            if (t < 1)
                return 0.5f * std::exp2(10 * (t - 1));
            return 0.5f * (2 - std::exp2(-10 * (t - 1)));
        case Ease::InCirc:
            // A t above 1 makes the root's argument negative and the result NaN.
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1)
                return -0.5f * (std::sqrt(1 - t * t) - 1);
            // Shifts the second half to -1..0: t = 0.75 becomes -0.5 and gives about 0.933.
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic:
            return InElastic(t, s, period);
        case Ease::OutElastic:
            return OutElastic(t, s, period);
        case Ease::InOutElastic:
            return InOutElastic(t, s, period);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f)
                return InBounce(t * 2) * 0.5f;
            return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
        default:
            // An enumerator value outside the declared ones (a bad cast): linear.
            return t;
    }
}

}  // namespace detail

std::string_view ToString(Ease ease) {
    auto i = static_cast<int>(ease);
    // Keeps a badly cast value from indexing outside the table.
    if (i < 0 || i >= kEaseCount)
        return "Unknown";
    return kNames[static_cast<std::size_t>(i)];
}

// Matches the exact spelling, case included; "Unknown" is not in the table and so gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name)
            return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace breakroom::platform::tween

#pragma once
// The standard easing functions of the value-animation library: how an animation's progress
// (0 at its start, 1 at its end) is shaped into the fraction of the way from its start value to
// its end value. Pure functions, usable outside any running animation.

#include <optional>
#include <string_view>

namespace breakroom::platform::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The overshoot of the Back eases that pulls back by about 10 %; also the default amplitude
// of the Elastic eases.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction at progress t. t is clamped to 0..1 (NaN counts as 0), and the ends are
// exact for every ease: Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1. Between them Back and
// Elastic leave 0..1 on purpose.
//  overshootOrAmplitude: for Back, how far it overshoots (0 gives a plain cubic); for Elastic,
//    the amplitude of the swing (values below 1 count as 1). Other eases ignore it.
//  period: for Elastic, the length of one swing as a fraction of the animation; 0 gives the
//    usual 0.3 (0.45 for InOutElastic). Other eases ignore it.
// The polynomial eases are worked out inline (a running tween evaluates one per frame); the
// others, which call the maths library anyway, out of line.
namespace detail {
float EvaluateCurved(Ease ease, float t, float overshootOrAmplitude, float period);
}

inline float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                      float period = 0) {
    // Clamping here (rather than in every formula) is what makes the ends exact: several
    // formulas only reach 0 or 1 up to rounding (Back's (s + 1) - s, Elastic's sine).
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            t *= 2;
            if (t < 1)
                return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1)
                return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1)
                return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1)
                return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            // The overshoot scaled so that each half overshoots by about the same 10 % as the
            // one-sided Back eases.
            const float k = s * 1.525f;
            t *= 2;
            if (t < 1)
                return 0.5f * (t * t * ((k + 1) * t - k));
            t -= 2;
            return 0.5f * (t * t * ((k + 1) * t + k) + 2);
        }
        default:
            return detail::EvaluateCurved(ease, t, s, period);
    }
}

// The value at progress t of an animation from `from` to `to`: from + (to - from) * eased t.
// Works for every value type with +, - and * float (float, Vec2, Vec3, Color). Not clamped,
// so Back and Elastic overshoot the end values as they should.
template <typename T>
T EasedValue(const T& from, const T& to, float t, Ease ease,
             float overshootOrAmplitude = kDefaultOvershoot, float period = 0) {
    return from + (to - from) * Evaluate(ease, t, overshootOrAmplitude, period);
}

// The name of an ease as content writes it ("OutBack"): the enumerator's name.
std::string_view ToString(Ease ease);

// The ease of that exact name (case matters, as in content files); none for an unknown name,
// for the caller to report with the file and field it came from.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace breakroom::platform::tween

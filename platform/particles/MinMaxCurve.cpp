/*
 * Evaluates a particle value in its four modes and exposes its lower and upper bounds as curves.
 * Single-valued modes read the max fields, so the min fields matter only in the two-ended modes.
 */
#include "platform/particles/MinMaxCurve.h"

#include "platform/engine/Math.h"

namespace breakroom::platform::particles {

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
        case MinMaxCurveMode::Constant:
            return constantMax;
        case MinMaxCurveMode::TwoConstants:
            return engine::math::Lerp(constantMin, constantMax, lerp);
        case MinMaxCurveMode::Curve:
            return curveMax.Evaluate(time) * curveMultiplier;
        case MinMaxCurveMode::TwoCurves:
            // The pick comes before the scaling: curves at 2 and 4, lerp 0.25 and multiplier 10
            // give 2.5 * 10 = 25.
            return engine::math::Lerp(curveMin.Evaluate(time), curveMax.Evaluate(time), lerp) *
                   curveMultiplier;
    }
    return constantMax;
}

engine::AnimationCurve MinMaxCurve::MinCurve() const {
    switch (mode) {
        case MinMaxCurveMode::Constant:
            // The one-argument constructor leaves constantMin at 0, so the lower bound must come
            // from constantMax.
            return engine::AnimationCurve::Constant(0, 1, constantMax);
        case MinMaxCurveMode::TwoConstants:
            return engine::AnimationCurve::Constant(0, 1, constantMin);
        case MinMaxCurveMode::Curve:
            // Returned unscaled; a caller must apply curveMultiplier itself.
            return curveMax;
        case MinMaxCurveMode::TwoCurves:
            return curveMin;
    }
    return curveMin;
}

engine::AnimationCurve MinMaxCurve::MaxCurve() const {
    switch (mode) {
        case MinMaxCurveMode::Constant:
        case MinMaxCurveMode::TwoConstants:
            return engine::AnimationCurve::Constant(0, 1, constantMax);
        case MinMaxCurveMode::Curve:
        case MinMaxCurveMode::TwoCurves:
            return curveMax;
    }
    return curveMax;
}

}  // namespace breakroom::platform::particles

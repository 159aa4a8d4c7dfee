#pragma once
// A number that a particle effect draws afresh for each particle (start size, start speed,
// lifetime, burst count): a constant, a random pick between two constants, a curve over the
// effect's duration, or a random pick between two curves. Curves are scaled by a multiplier.

#include <utility>

#include "platform/engine/AnimationCurve.h"

namespace breakroom::platform::particles {

enum class MinMaxCurveMode {
    Constant,      // constantMax
    Curve,         // curveMax(t) * curveMultiplier
    TwoCurves,     // between curveMin(t) and curveMax(t), times curveMultiplier
    TwoConstants,  // between constantMin and constantMax
};

struct MinMaxCurve {
    MinMaxCurveMode mode = MinMaxCurveMode::Constant;
    float constantMin = 0;
    float constantMax = 0;
    float curveMultiplier = 1;
    engine::AnimationCurve curveMin;
    engine::AnimationCurve curveMax;

    MinMaxCurve() = default;
    // A constant (implicit so that fields read `startSize = 0.5f`).
    MinMaxCurve(float constant) : constantMax(constant) {}
    MinMaxCurve(float min, float max)
        : mode(MinMaxCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, engine::AnimationCurve curve)
        : mode(MinMaxCurveMode::Curve), curveMultiplier(multiplier), curveMax(std::move(curve)) {}
    MinMaxCurve(float multiplier, engine::AnimationCurve min, engine::AnimationCurve max)
        : mode(MinMaxCurveMode::TwoCurves),
          curveMultiplier(multiplier),
          curveMin(std::move(min)),
          curveMax(std::move(max)) {}

    float constant() const { return constantMax; }
    const engine::AnimationCurve& curve() const { return curveMax; }

    // The value at `time` (0..1 through the effect's duration) for the random pick `lerp`
    // (0..1; the lower end at 0, the upper at 1).
    float Evaluate(float time, float lerp = 1) const;

    // The lower and upper curves this value follows, as curves whatever the mode: the stored
    // curves in the curve modes (both the one curve in Curve mode), flat curves at the
    // constants in the constant modes. Scaling an effect rebuilds its size from these.
    engine::AnimationCurve MinCurve() const;
    engine::AnimationCurve MaxCurve() const;

    bool operator==(const MinMaxCurve&) const = default;
};

}  // namespace breakroom::platform::particles

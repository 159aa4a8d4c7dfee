/*
 * Checks how a value that may be a constant, a curve or a pick between two of either is worked out
 * from a time and a pick factor. A table covers the modes with hand-computed results. After that,
 * constants are read back as curves and used to build a new value, and a gradient does the same
 * kind of pick between two colours.
 */
#include "platform/particles/MinMaxCurve.h"

#include <gtest/gtest.h>

#include "platform/particles/MinMaxGradient.h"

namespace breakroom::platform::particles {
namespace {

using engine::AnimationCurve;
using engine::Color;

TEST(MinMaxCurve, EvaluatesEachMode) {
    const AnimationCurve up = AnimationCurve::Linear(0, 0, 1, 10);
    const AnimationCurve flat = AnimationCurve::Constant(0, 1, 2);
    struct Case {
        const char* what;
        MinMaxCurve curve;
        float time, lerp, expected;
    };
    // In the last row, at time 1, flat gives 2 and up gives 10; halfway between is 6, and the
    // multiplier 0.5 makes 3.
    const Case cases[] = {
        {"constant ignores time and pick", MinMaxCurve(3.0f), 0.7f, 0.2f, 3},
        {"two constants at the low end", MinMaxCurve(1.0f, 5.0f), 0.5f, 0, 1},
        {"two constants in between", MinMaxCurve(1.0f, 5.0f), 0.5f, 0.25f, 2},
        {"curve times multiplier", MinMaxCurve(2.0f, up), 0.5f, 0, 10},
        {"two curves, low curve", MinMaxCurve(0.5f, flat, up), 1, 0, 1},
        {"two curves, halfway", MinMaxCurve(0.5f, flat, up), 1, 0.5f, 3},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.curve.Evaluate(c.time, c.lerp), c.expected) << c.what;
}

TEST(MinMaxCurve, ReadsAsCurvesInEveryMode) {
    // Scaling an effect rebuilds its size from these, so constants must read as flat curves.
    MinMaxCurve constant(4.0f);
    EXPECT_FLOAT_EQ(constant.MinCurve().Evaluate(0.3f), 4);
    EXPECT_FLOAT_EQ(constant.MaxCurve().Evaluate(0.9f), 4);

    MinMaxCurve two(1.0f, 3.0f);
    EXPECT_FLOAT_EQ(two.MinCurve().Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(two.MaxCurve().Evaluate(0.5f), 3);

    const AnimationCurve up = AnimationCurve::Linear(0, 0, 1, 10);
    MinMaxCurve one(2.0f, up);
    EXPECT_EQ(one.MinCurve(), up) << "Curve mode has one curve for both ends";
    EXPECT_EQ(one.MaxCurve(), up);

    // The multiplier scales both flat curves, so the ends 1 and 3 become 3 and 9.
    MinMaxCurve rebuilt(3.0f, two.MinCurve(), two.MaxCurve());
    EXPECT_FLOAT_EQ(rebuilt.Evaluate(0.5f, 0), 3);
    EXPECT_FLOAT_EQ(rebuilt.Evaluate(0.5f, 1), 9);
}

TEST(MinMaxGradient, OneColourOrAPickBetweenTwo) {
    MinMaxGradient one(Color::Red());
    EXPECT_EQ(one.Evaluate(0.3f), Color::Red());
    MinMaxGradient two(Color::Black(), Color::White());
    const Color mid = two.Evaluate(0.5f);
    // Alpha stays 1 because black and white are both opaque.
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 1);
}

}  // namespace
}  // namespace breakroom::platform::particles

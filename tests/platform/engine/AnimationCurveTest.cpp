/*
 * Pins down the numbers AnimationCurve produces and how it guards its keys. A Keyframe is written
 * as time, value, arriving tangent, leaving tangent. Between two keys the expected values are
 * those of a cubic Hermite segment. Most cases build a curve and hand it to ExpectSamples, which
 * evaluates it at listed times; the later ones check sorting, duplicate times and refusal of bad
 * input through return values and curve equality.
 */
#include "platform/engine/AnimationCurve.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace breakroom::platform::engine {
namespace {

struct Sample {
    float t, expected;
};

// The tolerance is absolute, so it suits the small values used here; much larger expected values
// would need a wider one because of float rounding.
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5f) << "at t = " << s.t;
    }
}

TEST(AnimationCurveTest, EmptyCurveIsZeroAndOneKeyIsItsValue) {
    AnimationCurve empty;
    ExpectSamples(empty, {{-1, 0}, {0, 0}, {3, 0}});

    // The slopes 5 and -5 must have no effect with a single key. Followed past the key, the
    // leaving slope would give 7 - 5 * 3 = -8 at t = 5 instead of 7.
    AnimationCurve one{{2, 7, 5, -5}};
    ExpectSamples(one, {{-1, 7}, {2, 7}, {5, 7}});
}

TEST(AnimationCurveTest, FlatTangentsGiveSmoothstep) {
    // 3s^2 - 2s^3 between the keys.
    AnimationCurve curve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    // At s = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    ExpectSamples(curve, {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}});
}

TEST(AnimationCurveTest, TangentsAreScaledByTheTimeBetweenKeys) {
    // Values 0 at both ends, leaving with slope 1 and arriving with slope -1, two seconds
    // apart. At s = 0.5: h10 = 0.125, h11 = -0.125, so 2 * (0.125 * 1 + -0.125 * -1) = 0.5.
    // At s = 0.25: h10 = 0.140625, h11 = -0.046875, so 2 * (0.140625 + 0.046875) = 0.375.
    // Without the scaling by the gap both would be half as large.
    AnimationCurve curve{{0, 0, 0, 1}, {2, 0, -1, 0}};
    ExpectSamples(curve, {{0, 0}, {0.5f, 0.375f}, {1, 0.5f}, {2, 0}});
}

TEST(AnimationCurveTest, EvaluatesEachSegmentWithItsOwnKeys) {
    AnimationCurve curve{{0, 1, 0, 0}, {1, 3, 2, -1}, {3, 0, 0, 0}};
    // First segment at s = 0.5: 0.5 * 1 + 0.5 * 3 + (-0.125) * 1 * 2 (arriving tangent 2).
    // Second segment at s = 0.5: 0.5 * 3 + 0.125 * 2 * (-1) (leaving tangent -1, gap 2).
    ExpectSamples(curve, {{0, 1}, {0.5f, 1.75f}, {1, 3}, {2, 1.25f}, {3, 0}});
}

TEST(AnimationCurveTest, OutsideTheKeysHoldsTheEndValues) {
    // The steep end tangents make any extrapolation visible: continuing with slope 10 for 0.001 s
    // would shift the result by 0.01, far more than the tolerance.
    AnimationCurve curve{{1, 4, 10, 10}, {2, -6, 10, 10}};
    ExpectSamples(curve, {{-100, 4}, {0.999f, 4}, {2.001f, -6}, {1e9f, -6}});
    // NaN compares false with everything, so it matches no segment by comparison; the result
    // expected is the first key's value.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 4);
}

TEST(AnimationCurveTest, InfiniteTangentsGiveSteps) {
    const float inf = kStepTangent;
    // A segment steps when either the left key's leaving tangent or the right key's arriving
    // tangent is infinite, with either sign.
    struct Case {
        Keyframe a, b;
    } cases[] = {
        {{0, 1, 0, inf}, {1, 5, 0, 0}},
        {{0, 1, 0, 0}, {1, 5, inf, 0}},
        {{0, 1, 0, -inf}, {1, 5, 0, 0}},
        {{0, 1, 0, 0}, {1, 5, -inf, 0}},
    };
    for (const Case& c : cases) {
        AnimationCurve curve{c.a, c.b};
        // The left value holds right up to the second key and changes exactly on it: still 1 at
        // 0.999, already 5 at 1.
        ExpectSamples(curve, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}, {2, 5}});
    }
    // A step on one segment leaves the next one smooth.
    AnimationCurve mixed{{0, 0, 0, inf}, {1, 2, 0, 0}, {2, 4, 0, 0}};
    // The second segment runs smoothly from 2 to 4, so halfway along it reads 3.
    ExpectSamples(mixed, {{0.5f, 0}, {1, 2}, {1.5f, 3}});
}

TEST(AnimationCurveTest, HelpersBuildTheirShapes) {
    ExpectSamples(AnimationCurve::Linear(0, 0, 4, 8), {{-1, 0}, {1, 2}, {3, 6}, {4, 8}, {9, 8}});
    // The end points may come in reverse order: the line still runs from 0 at time 1 to 10 at time
    // 2.
    ExpectSamples(AnimationCurve::Linear(2, 10, 1, 0), {{1, 0}, {1.5f, 5}, {2, 10}});
    ExpectSamples(AnimationCurve::Constant(0, 1, 3), {{-1, 3}, {0.5f, 3}, {2, 3}});
    // At t = 0.5 of 2 s, s is 0.25, so the result is 10 * 0.15625 = 1.5625.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 2, 10),
                  {{0, 0}, {0.5f, 1.5625f}, {1, 5}, {2, 10}});

    // With both times equal the slope would divide by zero, so one key remains, holding the first
    // value, 5.
    AnimationCurve degenerate = AnimationCurve::Linear(1, 5, 1, 9);
    ASSERT_EQ(degenerate.Length(), 1u);
    ExpectSamples(degenerate, {{0, 5}, {1, 5}, {2, 5}});
}

TEST(AnimationCurveTest, KeysAreKeptSortedByTime) {
    AnimationCurve shuffled{{2, 4, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}};
    AnimationCurve ordered{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 4, 0, 0}};
    EXPECT_EQ(shuffled, ordered);

    AnimationCurve curve;
    // AddKey returns the index at which the key lands: 5 goes in first, 1 goes before it, 3
    // between them and 9 at the end.
    EXPECT_EQ(curve.AddKey(5, 50), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(3, 30), 1);
    EXPECT_EQ(curve.AddKey(9, 90), 3);
    EXPECT_EQ(curve.AddKey(3, 99), -1) << "a key at that time exists";
    std::vector<float> times;
    for (const Keyframe& k : curve.Keys())
        times.push_back(k.time);
    EXPECT_EQ(times, (std::vector<float>{1, 3, 5, 9}));
    // The refused key at time 3 did not overwrite the value already there.
    EXPECT_EQ(curve.Evaluate(3), 30);

    // Index 1 is the key at time 3. Removing it leaves three keys, so index 3 is then out of
    // range.
    EXPECT_TRUE(curve.RemoveKey(1));
    EXPECT_FALSE(curve.RemoveKey(3));
    EXPECT_EQ(curve.Length(), 3u);
}

TEST(AnimationCurveTest, KeysAtTheSameTimeMakeAJump) {
    // Unlike AddKey, the constructor accepts two keys at one time. Slopes of 1 on both ends make
    // the first segment a straight line from 0 to 1.
    AnimationCurve curve{{0, 0, 1, 1}, {1, 1, 1, 1}, {1, 5, 0, 0}, {2, 5, 0, 0}};
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(1), 5) << "the later of the two keys";
    EXPECT_EQ(curve.Evaluate(1.5f), 5);
}

TEST(AnimationCurveTest, BadKeysAreRefusedAndTheCurveKeptAsItWas) {
    AnimationCurve curve{{0, 1, 0, 0}, {1, 2, 0, 0}};
    const AnimationCurve before = curve;
    // Key 0 is valid in each pair and key 1 is not. Infinity is wrong only for a time or a value,
    // since an infinite tangent means a step; a NaN tangent is refused.
    const Keyframe bad[][2] = {
        {{0, 0, 0, 0}, {std::nanf(""), 1, 0, 0}},
        {{0, 0, 0, 0}, {kStepTangent, 1, 0, 0}},
        {{0, 0, 0, 0}, {1, kStepTangent, 0, 0}},
        {{0, 0, 0, 0}, {1, 1, std::nanf(""), 0}},
    };
    for (const auto& keys : bad) {
        std::string why;
        EXPECT_FALSE(curve.SetKeys(keys, &why));
        EXPECT_NE(why.find("key 1"), std::string::npos) << why;
        EXPECT_EQ(curve, before);
        EXPECT_EQ(curve.AddKey(keys[1]), -1);
        EXPECT_EQ(curve, before);
    }
    // The constructor leaves the curve empty rather than keeping the valid key 0 alone.
    EXPECT_TRUE(AnimationCurve(bad[0]).Empty());
}

}  // namespace
}  // namespace breakroom::platform::engine

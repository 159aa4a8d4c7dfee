/*
 * Pins down the easing functions: Evaluate turns progress into an eased fraction, and EasedValue
 * applies that fraction between two values. Hand-kept reference rows check the inside of each
 * curve at three points, while loops over the enum check the ends, clamping and names. Those loops
 * cast the integers 0 to kEaseCount - 1 to Ease, so the enum has to stay contiguous from zero. A
 * new ease needs a row in the table at its enum position, or the coverage test fails.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Math.h"

namespace breakroom::platform::tween {
namespace {

using engine::Color;
using engine::Vec3;

// Holds the expected results at progress 0.25, 0.5 and 0.75. The ends have no columns because they
// are compared exactly with 0 and 1.
struct EaseRow {
    Ease ease;
    float at25, at50, at75;
};

// Reference values worked out in double precision from the textbook definitions (the in-out
// forms as two halves of the in and out forms), with the default overshoot 1.70158, amplitude
// 1.70158 and period 0.3 (0.45 in-out).
const EaseRow kEases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InSine, 0.0761204675f, 0.292893219f, 0.617316568f},
    {Ease::OutSine, 0.382683432f, 0.707106781f, 0.923879533f},
    {Ease::InOutSine, 0.146446609f, 0.5f, 0.853553391f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InQuart, 0.00390625f, 0.0625f, 0.31640625f},
    {Ease::OutQuart, 0.68359375f, 0.9375f, 0.99609375f},
    {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f},
    {Ease::InQuint, 0.0009765625f, 0.03125f, 0.237304688f},
    {Ease::OutQuint, 0.762695312f, 0.96875f, 0.999023438f},
    {Ease::InOutQuint, 0.015625f, 0.5f, 0.984375f},
    {Ease::InExpo, 0.00552427173f, 0.03125f, 0.176776695f},
    {Ease::OutExpo, 0.823223305f, 0.96875f, 0.994475728f},
    {Ease::InOutExpo, 0.015625f, 0.5f, 0.984375f},
    {Ease::InCirc, 0.0317541634f, 0.133974596f, 0.338562172f},
    {Ease::OutCirc, 0.661437828f, 0.866025404f, 0.968245837f},
    {Ease::InOutCirc, 0.0669872981f, 0.5f, 0.933012702f},
    {Ease::InBack, -0.0641365625f, -0.0876975f, 0.182590312f},
    {Ease::OutBack, 0.817409688f, 1.0876975f, 1.06413656f},
    {Ease::InOutBack, -0.0996818437f, 0.5f, 1.09968184f},
    {Ease::InElastic, -0.00552427173f, -0.0528837405f, -0.122378917f},
    {Ease::OutElastic, 0.700844388f, 0.97836626f, 1.00552427f},
    {Ease::InOutElastic, 0.0257966697f, 0.5f, 1.00185778f},
    {Ease::InBounce, 0.02734375f, 0.234375f, 0.52734375f},
    {Ease::OutBounce, 0.47265625f, 0.765625f, 0.97265625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f, 0.8828125f},
};

// Absolute, not relative: near 1 it allows about 17 float steps, room for rounding in both the
// references and the calculation.
constexpr float kTolerance = 2e-6f;

TEST(EaseTest, TableCoversEveryEase) {
    // An assertion that stops the test, since the loop below would read past the end of a table
    // with too few rows.
    ASSERT_EQ(std::size(kEases), static_cast<std::size_t>(kEaseCount));
    // Matching each row to its index rules out a duplicate row hiding a missing one, which the
    // size check alone would let through.
    for (int i = 0; i < kEaseCount; ++i)
        EXPECT_EQ(kEases[i].ease, static_cast<Ease>(i));
}

TEST(EaseTest, EveryEaseMatchesItsReferenceValues) {
    for (const EaseRow& row : kEases) {
        SCOPED_TRACE(std::string(ToString(row.ease)));
        EXPECT_EQ(Evaluate(row.ease, 0), 0.0f);
        EXPECT_NEAR(Evaluate(row.ease, 0.25f), row.at25, kTolerance);
        EXPECT_NEAR(Evaluate(row.ease, 0.5f), row.at50, kTolerance);
        EXPECT_NEAR(Evaluate(row.ease, 0.75f), row.at75, kTolerance);
        EXPECT_EQ(Evaluate(row.ease, 1), 1.0f);
    }
}

TEST(EaseTest, EndsAreExactWhateverTheParameters) {
    // Each pair is overshoot or amplitude, then period. The zeros and the amplitude below 1 are
    // the awkward inputs for the elastic formula.
    const float params[][2] = {{0, 0}, {1.70158f, 0}, {0.5f, 0.2f}, {3, 0.7f}, {10, 0.01f}};
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(ToString(ease)));
        for (const auto& p : params) {
            EXPECT_EQ(Evaluate(ease, 0, p[0], p[1]), 0.0f);
            EXPECT_EQ(Evaluate(ease, 1, p[0], p[1]), 1.0f);
        }
    }
}

TEST(EaseTest, ProgressOutsideZeroToOneIsClamped) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(ToString(ease)));
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // NaN compares false with everything, so a clamp made of plain comparisons can let it
        // through. It has to come out as the start value.
        EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
    }
}

// The out form of each family is the in form turned end over end: Out(t) = 1 - In(1 - t).
TEST(EaseTest, OutIsTheMirrorOfIn) {
    // The elastic pair is absent because it mirrors only at amplitude 1. With the defaults the
    // table gives OutElastic(0.25) = 0.7008, but 1 - InElastic(0.75) = 1.1224.
    const Ease pairs[][2] = {
        {Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},   {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},   {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},     {Ease::InBack, Ease::OutBack},
        {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(ToString(pair[0])));
        // Samples ten points from about 0.05 to 0.95. The looser tolerance leaves room for
        // rounding in the running sum and in 1 - t.
        for (float t = 0.05f; t < 1; t += 0.1f) {
            EXPECT_NEAR(Evaluate(pair[1], t), 1 - Evaluate(pair[0], 1 - t), 1e-5f) << t;
        }
    }
}

TEST(EaseTest, OvershootShapesTheBackEases) {
    // Without overshoot InBack is a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0), 0.125f, kTolerance);
    // The mirror of the cubic: 1 - 0.5^3 = 0.875.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0), 0.875f, kTolerance);
    // More overshoot pulls further back: t^2 ((s + 1) t - s) at s = 3, t = 0.5.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 3), -0.25f, kTolerance);
}

TEST(EaseTest, AmplitudeAndPeriodShapeTheElasticEases) {
    // Reference values as for the table; amplitudes below 1 count as 1.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 1.9f), 0.664282166f, kTolerance);
    // At amplitude 1 and period 0.3 this is 1 + 2^-2.5 * sin(210 degrees) = 1 - 0.17678 * 0.5 =
    // 0.91161. The textbook form takes the arcsine of 1 / amplitude, which has no real value below
    // amplitude 1.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 0.5f), 0.911611652f, kTolerance);
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 0.5f), Evaluate(Ease::OutElastic, 0.25f, 1),
                kTolerance);
    // Progress 0.25 is half of this period, where the sine equals 1 / amplitude. The amplitude
    // cancels out, leaving 1 + 2^-2.5 = 1.17678.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, kDefaultOvershoot, 0.5f), 1.1767767f, kTolerance);
    // Period 0 means the usual 0.3.
    EXPECT_NEAR(Evaluate(Ease::InElastic, 0.6f, 2, 0), Evaluate(Ease::InElastic, 0.6f, 2, 0.3f),
                kTolerance);
    EXPECT_NEAR(Evaluate(Ease::InOutElastic, 0.3f, 2, 0),
                Evaluate(Ease::InOutElastic, 0.3f, 2, 0.45f), kTolerance);
    // Shows that the in-out default is really 0.45: if periods 0.3 and 0.45 gave nearly the same
    // value here, the check above would prove nothing.
    EXPECT_GT(std::fabs(Evaluate(Ease::InOutElastic, 0.3f, 2, 0) -
                        Evaluate(Ease::InOutElastic, 0.3f, 2, 0.3f)),
              1e-3f);
}

TEST(EaseTest, EasedValueInterpolatesAnyValueType) {
    EXPECT_FLOAT_EQ(EasedValue(10.0f, 20.0f, 0.5f, Ease::InQuad), 12.5f);
    // A falling range works the same way: 20 + (10 - 20) * 0.75 = 12.5.
    EXPECT_FLOAT_EQ(EasedValue(20.0f, 10.0f, 0.5f, Ease::OutQuad), 12.5f);
    // The eased fraction 1.0876975 is not clamped, so the value may pass its end.
    EXPECT_NEAR(EasedValue(0.0f, 100.0f, 0.5f, Ease::OutBack), 108.76975f, 1e-4f);

    Vec3 v = EasedValue(Vec3{0, 0, 0}, Vec3{2, 4, -8}, 0.5f, Ease::InCubic);
    EXPECT_FLOAT_EQ(v.x, 0.25f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
    EXPECT_FLOAT_EQ(v.z, -1.0f);

    Color c = EasedValue(Color::Black(), Color::White(), 0.25f, Ease::Linear);
    EXPECT_EQ(c, Color(0.25f, 0.25f, 0.25f, 1));
    // At progress 1 the colour must equal the target exactly, with no rounding left over.
    EXPECT_EQ(EasedValue(Color::Clear(), Color::Red(), 1, Ease::OutElastic), Color::Red());
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesGiveNone) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        // The round trip also proves the names distinct, since two eases sharing one could not
        // both come back.
        EXPECT_EQ(EaseFromName(ToString(ease)), ease) << ToString(ease);
    }
    // Literal spellings are needed too, as a misspelt name would still survive the round trip.
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(ToString(Ease::InOutBounce), "InOutBounce");
    // Matching is exact: case and stray spaces count, and a valid name with extra characters is
    // refused.
    for (const char* bad : {"", "outback", "OutBack ", "Out Back", "Flash", "Linear2"}) {
        EXPECT_EQ(EaseFromName(bad), std::nullopt) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace breakroom::platform::tween

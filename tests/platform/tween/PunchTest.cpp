/*
 * Checks the damped swing behind punch tweens: PunchWave gives an offset that starts and ends at
 * 0, with forward half-swings positive and backward ones negative. Fixed rows pin the crests and
 * out-of-range inputs, and dense sweeps check the bounds, signs and decay between them.
 */
#include "platform/tween/Punch.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace breakroom::platform::tween {
namespace {

struct WaveRow {
    float t;
    int vibrato;
    float elasticity;
    float expected;
};

// Crests sit in the middle of each half-swing: half-swing k of 2 * vibrato reaches
// 1 - k / (2 * vibrato), the backward ones scaled by the elasticity.
const WaveRow kWave[] = {
    {0, 1, 1, 0},           {1, 1, 1, 0},           {0.25f, 1, 1, 1},
    {0.5f, 1, 1, 0},        {0.75f, 1, 1, -0.5f},   {0.75f, 1, 0.5f, -0.25f},
    {0.125f, 2, 1, 1},      {0.375f, 2, 1, -0.75f}, {0.625f, 2, 1, 0.5f},
    {0.875f, 2, 1, -0.25f}, {0.875f, 2, 0, 0},      {0.25f, 0, 1, 1},
    {0.75f, -3, 1, -0.5f},  {0.75f, 1, 2, -0.5f},   {0.75f, 1, -1, 0},
    {-0.5f, 1, 1, 0},       {1.5f, 1, 1, 0},
};

// For example, t = 0.875 with vibrato 2 is the middle of half-swing 3 of 4, so it gives -(1 - 3/4)
// = -0.25. The last rows show vibrato below 1 counting as 1, elasticity held to 0..1, and t
// outside 0..1 giving 0.
TEST(PunchWaveTest, CrestsAndEnds) {
    for (const WaveRow& row : kWave) {
        EXPECT_NEAR(PunchWave(row.t, row.vibrato, row.elasticity), row.expected, 1e-6f)
            << "t " << row.t << " vibrato " << row.vibrato << " elasticity " << row.elasticity;
    }
}

TEST(PunchWaveTest, NaNInputsGiveNoSwingBack) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(PunchWave(nan, 4, 1), 0);
    // A NaN elasticity counts as 0: forward swings only.
    EXPECT_NEAR(PunchWave(0.25f, 1, nan), 1, 1e-6f);
    // This is the backward crest, which would be -0.5 at full elasticity.
    EXPECT_EQ(PunchWave(0.75f, 1, nan), 0);
}

TEST(PunchWaveTest, StaysWithinStrengthAndDiesAway) {
    for (int vibrato : {1, 6, 10}) {
        const int halves = 2 * vibrato;
        // Above any allowed peak, so the first half-swing passes the comparison.
        float previousPeak = 2;
        for (int k = 0; k < halves; ++k) {
            float peak = 0;
            for (int i = 0; i <= 50; ++i) {
                // Samples both edges of the half-swing and, at i = 25, its crest. Rounding at an
                // edge can land just across zero, hence the small sign tolerance below.
                float t = (static_cast<float>(k) + static_cast<float>(i) / 50) / halves;
                float w = PunchWave(t, vibrato, 1);
                EXPECT_LE(std::fabs(w), 1.0f + 1e-6f);
                // Forward half-swings go out, backward ones come back past the start.
                if (k % 2 == 0) {
                    EXPECT_GE(w, -1e-6f) << "t " << t;
                } else {
                    EXPECT_LE(w, 1e-6f) << "t " << t;
                }
                peak = std::max(peak, std::fabs(w));
            }
            EXPECT_LT(peak, previousPeak) << "vibrato " << vibrato << " half-swing " << k;
            previousPeak = peak;
        }
    }
}

TEST(PunchWaveTest, WithoutElasticityNeverGoesBackPastTheStart) {
    for (int i = 0; i <= 1000; ++i) {
        EXPECT_GE(PunchWave(static_cast<float>(i) / 1000, 8, 0), 0.0f);
    }
}

}  // namespace
}  // namespace breakroom::platform::tween

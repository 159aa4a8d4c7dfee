/*
 * Pins down the number, angle and vector helpers, mostly by tables of input and expected result.
 * Many rows sit on edges: halves, zero steps, range ends and values beyond 32 bits. Parse reports
 * a failure through the log it is given, so its tests capture that log.
 */
#include "game/foundation/MathUtils.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

using platform::engine::Quat;
using platform::engine::Vec3;

TEST(MathUtilsTest, Clamp) {
    // Far above the 32-bit range, so narrowing the value or a bound would change the results.
    constexpr std::int64_t big = 1'000'000'000'000;
    struct Case {
        std::int64_t value, min, max, expected;
    } cases[] = {
        {5, 0, 10, 5},     {-1, 0, 10, 0},  {11, 0, 10, 10},
        {0, 0, 10, 0},     {10, 0, 10, 10}, {std::numeric_limits<std::int64_t>::max(), 0, big, big},
        {-big, -5, 5, -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::Clamp(c.value, c.min, c.max), c.expected) << c.value;
    }
}

TEST(MathUtilsTest, MapIsLinearAndUnclamped) {
    EXPECT_FLOAT_EQ(MathUtils::Map(5, 0, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(MathUtils::Map(0, -1, 1, 10, 20), 15);
    EXPECT_FLOAT_EQ(MathUtils::Map(20, 0, 10, 0, 1), 2);
    // The target range may run downwards: 2 is a fifth of the way from 100 to 0, hence 80.
    EXPECT_FLOAT_EQ(MathUtils::Map(2, 0, 10, 100, 0), 80);
}

TEST(MathUtilsTest, WrapJumpsToTheOtherEnd) {
    struct Case {
        // Both ends belong to the range, and the overshoot is not carried over: 100 gives 0, where
        // a remainder over the 11 values would give 1.
        int value, expected;
    } cases[] = {{11, 0}, {-1, 10}, {10, 10}, {0, 0}, {5, 5}, {100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MathUtils::Wrap(c.value, 0, 10), c.expected) << c.value;
    EXPECT_EQ(MathUtils::Wrap(10.5f, 0.0f, 10.0f), 0.0f);
    EXPECT_EQ(MathUtils::Wrap(-0.5f, 0.0f, 10.0f), 10.0f);
    EXPECT_EQ(MathUtils::Wrap(2.5f, 0.0f, 10.0f), 2.5f);
}

TEST(MathUtilsTest, ParseReadsThreeNumbersWithAPoint) {
    // Brackets, separators and other text around the numbers are skipped, and of two minus signs
    // one counts.
    struct Case {
        const char* text;
        Vec3 expected;
    } good[] = {
        {"(1.5, -2.25, 3.0)", {1.5f, -2.25f, 3}},
        {"1.0 2.0 3.0", {1, 2, 3}},
        {"x=10.5;y=0.0;z=-0.125", {10.5f, 0, -0.125f}},
        {"--1.5, 2.5, 3.5", {-1.5f, 2.5f, 3.5f}},
    };
    platform::engine::Log log;
    log.SetConsole(false);
    platform::engine::LogCapture capture(log);
    for (const Case& c : good) {
        EXPECT_EQ(MathUtils::Parse(c.text, log), c.expected) << c.text;
    }
    // Parsing that succeeds must leave the log empty.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(MathUtilsTest, ParseOfMalformedTextLogsAndGivesZero) {
    // Sixty nines are about 1e60, while a float ends near 3.4e38.
    const std::string tooLong = "(" + std::string(60, '9') + ".0, 1.0, 2.0)";
    const char* bad[] = {
        "(1, 2, 3)",             // no decimal points
        "(1.0, 2.0)",            // two numbers
        "(1.0, 2.0, 3.0, 4.0)",  // four
        "",
        "1,5 2,5 3,5",    // commas are not points
        tooLong.c_str(),  // out of the float range
    };
    for (const char* text : bad) {
        // A fresh log for each text, so the single error counted belongs to this text.
        platform::engine::Log log;
        log.SetConsole(false);
        platform::engine::LogCapture capture(log);
        EXPECT_EQ(MathUtils::Parse(text, log), Vec3::Zero()) << text;
        ASSERT_EQ(capture.Count(platform::engine::LogLevel::Error), 1u) << text;
        EXPECT_EQ(capture.Lines()[0].message,
                  std::string("Error parsing string ") + text + " into a Vector3");
        // TryParse takes no log and gives nullopt, which tells a failure from a text that really
        // holds three zeros.
        EXPECT_EQ(MathUtils::TryParse(text), std::nullopt);
    }
}

TEST(MathUtilsTest, AngleDifference) {
    // The plain difference of 350 and 10 is 340, and the way across 0 is 360 - 340 = 20. The order
    // of the two angles does not matter.
    struct Case {
        float a, b, expected;
    } cases[] = {
        {350, 10, 20}, {10, 350, 20},  {90, 0, 90},   {0, 180, 180},
        {45, 45, 0},   {-90, 90, 180}, {720, 0, 360},  // one correction only, for differences
                                                       // within a turn
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtils::AngleDifference(c.a, c.b), c.expected) << c.a << ", " << c.b;
    }
}

TEST(MathUtilsTest, RoundToValue) {
    // The quotient is rounded and multiplied back: 7.4 / 0.5 = 14.8 gives 15 steps, 7.5. Zero and
    // negative amounts are lifted to one step, a result too large stops at the int32 maximum, and
    // a step of 0 gives 0.
    struct Case {
        float currency, value;
        std::int32_t expected;
    } cases[] = {
        {1250, 100, 1200},  // 12.5 rounds to the even 12
        {1350, 100, 1400},  // 13.5 rounds to the even 14
        {1251, 100, 1300},
        {1249, 100, 1200},
        {10, 100, 100},  // at least one step
        {0, 100, 100},
        {-500, 100, 100},
        {7.4f, 0.5f, 7},  // 7.5, truncated
        {1e12f, 1, std::numeric_limits<std::int32_t>::max()},
        {1250, 0, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::RoundToValue(c.currency, c.value), c.expected)
            << c.currency << " to " << c.value;
    }
}

TEST(MathUtilsTest, RoundUpHalfDecimal) {
    // Whole numbers stay. Otherwise a fraction above the floor of less than a half goes to the
    // half, and from a half on to the next whole number: -1.7 is 0.3 above -2 and gives -1.5,
    // while 1.5 gives 2.
    struct Case {
        float value, expected;
    } cases[] = {
        {1, 1},        {1.2f, 1.5f},   {1.5f, 2},   {1.7f, 2}, {0, 0},
        {0.25f, 0.5f}, {-1.7f, -1.5f}, {-1.3f, -1}, {-2, -2},  {-0.5f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtils::RoundUpHalfDecimal(c.value), c.expected) << c.value;
    }
}

TEST(MathUtilsTest, GetRemainder) {
    // The lowest int32 divided by -1 overflows, so plain % is undefined there; the result must be
    // 0. A divisor of 0 returns the amount itself, and otherwise the sign follows the first
    // operand.
    constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t currency, value, expected;
    } cases[] = {
        {10, 3, 1},  {-10, 3, -1},    {10, -3, 1},         {7, 7, 0},
        {10, 0, 10}, {intMin, -1, 0}, {intMin, 0, intMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::GetRemainder(c.currency, c.value), c.expected)
            << c.currency << " % " << c.value;
    }
}

TEST(MathUtilsTest, SignedAngleXZ) {
    // The angle runs from q1 to q2 about the vertical axis, so swapping the two changes its sign.
    // From 170 to -170 is -340, which wraps to 20.
    struct Case {
        Quat q1, q2;
        float expected;
    } cases[] = {
        {Quat::Identity(), Quat::Euler(0, 90, 0), 90},
        {Quat::Euler(0, 90, 0), Quat::Identity(), -90},
        {Quat::Euler(0, 170, 0), Quat::Euler(0, -170, 0), 20},  // the short way round
        {Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0), -20},
        {Quat::Euler(30, 0, 0), Quat::Euler(-20, 45, 0), 45},  // pitch leaves headings alone
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MathUtils::SignedAngleXZ(c.q1, c.q2), c.expected, 1e-3f);
}

}  // namespace
}  // namespace breakroom::game

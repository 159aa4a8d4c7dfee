/*
 * Reads number patterns and prints integers and floats with them. The first test looks at what the
 * constructor takes from a pattern, the others at the text that comes out, through the static
 * Format or a pattern object that is kept. Rounding happens after scaling, and a value that rounds
 * to zero loses its sign.
 */
#include "game/foundation/NumberPattern.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

TEST(NumberPatternTest, ReadsScalingGroupingAndDecimals) {
    // The place of a comma decides its meaning. Directly before the point or the end it divides by
    // 1000, between digit places it groups, and "#,##0,.0" does both. A comma before the first
    // digit place or among the decimals has no effect.
    struct Case {
        const char* pattern;
        int scaling, decimals;
        bool grouping;
    } cases[] = {
        {"#,.##", 1, 2, false},     {"#,,.#", 2, 1, false},   {"#,,,.", 3, 0, false},
        {"##,###,###", 0, 0, true}, {"#,##0,.0", 1, 1, true}, {"#,,", 2, 0, false},
        {",#.#", 0, 1, false},      {"0.00", 0, 2, false},    {"#.#,#", 0, 2, false},
    };
    for (const Case& c : cases) {
        NumberPattern p(c.pattern);
        EXPECT_EQ(p.ThousandsScaling(), c.scaling) << c.pattern;
        EXPECT_EQ(p.Decimals(), c.decimals) << c.pattern;
        EXPECT_EQ(p.Grouping(), c.grouping) << c.pattern;
    }
}

TEST(NumberPatternTest, FormatsWholeNumbers) {
    // 1234567 with "#,##0,." becomes 1234.567, rounds to 1235 and is then grouped. Halves go away
    // from zero, so -1.5 million prints as -2. In "#-#" the last place takes the 3 and the first
    // all digits left over.
    struct Case {
        std::int64_t value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {0, "#", ""},
        {0, "0", "0"},
        {0, "0.00", "0.00"},
        {42, "00000", "00042"},
        {123456, "00", "123456"},
        {1234567, "#,##0", "1,234,567"},
        {123, "#,##0", "123"},
        {1000, "#,#", "1,000"},
        {1234567, "#,##0,.", "1,235"},
        {1234567, "#,,", "1"},
        {1500000, "#,,", "2"},
        {-1500000, "#,,", "-2"},
        {-400, "#,", ""},  // rounds to zero: neither digits nor a sign
        {-400, "0,", "0"},
        {123, "#-#", "12-3"},
        {5, "'K'#", "K5"},
        {5, "\"0#\"#", "0#5"},
        {5, "#\\#", "5#"},
        {5, "# items", "5 items"},
        {std::numeric_limits<std::int64_t>::min(), "#,##0", "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberPattern::Format(c.value, c.pattern), c.expected)
            << c.value << " with " << c.pattern;
    }
}

TEST(NumberPatternTest, FormatsFloatsFromSevenSignificantDigits) {
    // Zeros before the point appear only where the pattern has a 0, so 0.5 prints as ".5" with
    // "#.##". A carry may add a digit: 9.999 becomes 10.00.
    struct Case {
        float value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {0.5f, "#.##", ".5"},
        {0.5f, "0.##", "0.5"},
        {1, "0.0#", "1.0"},
        {1.5f, "0.0#", "1.5"},
        {1.25f, "0.0#", "1.25"},
        {1.255f, "0.0#", "1.26"},
        {999.5f, "#", "1000"},
        {9.999f, "0.00", "10.00"},
        {-0.04f, "#.#", ""},
        {-0.04f, "0.0", "0.0"},
        {-0.05f, "0.0", "-0.1"},
        {0.001f, "0.00", "0.00"},
        // Seven significant digits: 123456.789 is held as 123456.8.
        {123456.789f, "0.00", "123456.80"},
        // 16777215 has eight digits; the eighth is a half and rounds away from zero.
        {16777215.0f, "0", "16777220"},
        {3.0e-20f, "0.00", "0.00"},
        {1234.5f, "#,#.0", "1,234.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberPattern::Format(c.value, c.pattern), c.expected)
            << c.value << " with " << c.pattern;
    }
}

TEST(NumberPatternTest, UnsignedValuesUseTheirWholeRange) {
    NumberPattern p("#,##0");
    // This is 2^64 - 1; passing it through a signed 64-bit integer would turn it into -1.
    EXPECT_EQ(p.Format(std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615");
    EXPECT_EQ(p.Format(std::uint64_t{0}), "0");
}

}  // namespace
}  // namespace breakroom::game

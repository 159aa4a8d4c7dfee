/*
 * Pins down the exact text that the number formatters and string helpers produce, mostly through
 * tables of input and expected output. The formatters choose a pattern by the size of the input,
 * and several subtract a small amount first so that rounding doesn't carry a value into the next
 * unit. The tables therefore concentrate on both sides of each limit and on rounding halves.
 * Negative numbers stay unabbreviated in the cases listed here.
 */
#include "game/foundation/StringExtensions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

struct IntCase {
    std::int64_t n;
    const char* expected;
};

struct FloatCase {
    float n;
    const char* expected;
};

// The lowest value has no positive counterpart in 64 signed bits, so code that negated it to print
// the digits would overflow.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(StringExtensionsTest, FormatNumberOfWholeNumbers) {
    // The amount is subtracted first, then the result is rounded. 1239 - 5 = 1234 gives 1.23K, and
    // 1010 - 5 = 1005 gives 1.005, rounded to 1.01K. At the top of a range this avoids a jump:
    // 999999 - 500 = 999499 gives 999K, where plain rounding would give 1000K. The last range has
    // no upper end, so the largest value still counts in B.
    const IntCase cases[] = {
        // Plain below 1000, negative values included.
        {0, "0"},
        {999, "999"},
        {-1, "-1"},
        {-5000, "-5000"},
        {kMin, "-9223372036854775808"},
        // 1000 to 9999: minus 5, "#,.##".
        {1000, "1K"},
        {1009, "1K"},
        {1010, "1.01K"},  // 1.005 rounds half away from zero
        {1239, "1.23K"},
        {1500, "1.5K"},  // trailing zero dropped
        {9999, "9.99K"},
        // 10000 to 99999: minus 50, "#,.#".
        {10000, "10K"},
        {12345, "12.3K"},
        {12400, "12.4K"},
        {99999, "99.9K"},
        // 100000 to 999999: minus 500, "#,.".
        {100000, "100K"},
        {123456, "123K"},
        {999999, "999K"},
        // 1000000 to 9999999: minus 5000, "#,,.##".
        {1000000, "1M"},
        {1234567, "1.23M"},
        {9999999, "9.99M"},
        // 10000000 to 99999999: minus 50000, "#,,.#".
        {10000000, "10M"},
        {12345678, "12.3M"},
        {99999999, "99.9M"},
        // 100000000 to 999999999: minus 500000, "#,,.".
        {100000000, "100M"},
        {123456789, "123M"},
        {999999999, "999M"},
        // Above: minus 5000000, "#,,,.#".
        {1000000000, "1B"},
        {1234567890, "1.2B"},
        {1245000000, "1.2B"},
        {1255000000, "1.3B"},  // 1.25 rounds half away from zero
        {kMax, "9223372036.8B"},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(StringExtensions::FormatNumber(c.n), c.expected) << c.n;
}

TEST(StringExtensionsTest, FormatNumberOfOtherIntegerTypes) {
    // A plain int, an unsigned int and a 64-bit unsigned value must all reach a formatter without
    // an ambiguous call, and agree with the table above.
    EXPECT_EQ(StringExtensions::FormatNumber(1239), "1.23K");
    EXPECT_EQ(StringExtensions::FormatNumber(-7), "-7");
    EXPECT_EQ(StringExtensions::FormatNumber(std::uint64_t{999}), "999");
    EXPECT_EQ(StringExtensions::FormatNumber(std::uint64_t{1239}), "1.23K");
    EXPECT_EQ(StringExtensions::FormatNumber(1239u), "1.23K");
    // Past the signed range the unsigned form stays positive.
    EXPECT_EQ(StringExtensions::FormatNumber(std::numeric_limits<std::uint64_t>::max()),
              "18446744073.7B");
}

// Floats differ from whole numbers in two ranges: below 10000 they show two fixed decimals, and
// from a billion up they show up to two decimals instead of one.
TEST(StringExtensionsTest, FormatNumberOfFloats) {
    const float inf = std::numeric_limits<float>::infinity();
    // The range is chosen from the value before rounding, so 9999.999 stays in the first one and
    // reads 10000.00, not 10K. Further up the subtraction works as for whole numbers: 12345 - 50 =
    // 12295 gives 12.3K. For 2.5e10, taking off 5000000 leaves 24.995 billion, which rounds to
    // 25.00 and drops its zeros.
    const FloatCase cases[] = {
        // Below 10000: exactly two decimals, from seven significant digits.
        {1.5f, "1.50"},
        {0, "0.00"},
        {-1.5f, "-1.50"},
        {-0.001f, "0.00"},  // no minus sign on a value shown as zero
        {1.005f, "1.01"},   // 1.005000 (the float is 1.00499999...) rounds half away
        {0.125f, "0.13"},
        {9999.99f, "9999.99"},
        {9999.999f, "10000.00"},
        {-50000, "-50000.00"},
        // 10000 up to 100000: minus 50, "#,.#".
        {10000, "10K"},
        {12345, "12.3K"},
        {99999.99f, "99.9K"},
        // 100000 up to 1000000: minus 500, "#,.".
        {100000, "100K"},
        {123456, "123K"},
        // 1000000 up to 10000000: minus 5000, "#,,.##".
        {1000000, "1M"},
        {1234567, "1.23M"},
        // 10000000 up to 100000000: minus 50000, "#,,.#".
        {10000000, "10M"},
        {12345678, "12.3M"},
        // 100000000 up to 1000000000: minus 500000, "#,,.".
        {100000000, "100M"},
        {123456789.0f, "123M"},
        // From 1000000000: minus 5000000, "#,,,.##".
        {1000000000, "1B"},
        {1234567890.0f, "1.23B"},
        {2.5e10f, "25B"},
        // Not numbers.
        {std::nanf(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(StringExtensions::FormatNumber(c.n), c.expected) << c.n;
}

TEST(StringExtensionsTest, FormatNumberOver10K) {
    // Abbreviation starts at 10000, and each unit runs on until the next has two digits. Thousands
    // are used up to ten million, so 1234567 reads 1230K, and M starts at 10000000. Likewise
    // 1234567890 reads 1230M, and B starts at ten billion.
    const IntCase cases[] = {
        {0, "0"},
        {9999, "9999"},
        {-12345, "-12345"},
        {10000, "10K"},
        {12345, "12K"},
        {99999, "100K"},
        {100000, "100K"},
        {123456, "123K"},
        {999999, "999K"},
        {1000000, "995K"},
        {1234567, "1230K"},
        {9999999, "9995K"},
        {10000000, "10M"},
        {12345678, "12M"},
        {123456789, "123M"},
        {999999999, "999M"},
        {1000000000, "995M"},
        {1234567890, "1230M"},
        {9999999999, "9995M"},
        {10000000000, "10B"},
        {12345678901, "12B"},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(StringExtensions::FormatNumberOver10K(c.n), c.expected) << c.n;
    }
}

TEST(StringExtensionsTest, FormatNumberNoDecimals) {
    // The subtraction shifts the point where rounding goes up. 1500 - 5 = 1495 gives 1K, while
    // 1505 - 5 = 1500 is a half and gives 2K. In the billions the amount is 5000000, so 2500000000
    // gives 2B and 2505000000 gives 3B. 9999 - 5 = 9994 still rounds up to 10K, but 999999 - 500 =
    // 999499 stays at 999K.
    const IntCase cases[] = {
        {999, "999"},       {-5, "-5"},          {1000, "1K"},       {1234, "1K"},
        {1500, "1K"},       {1505, "2K"},        {1999, "2K"},       {9999, "10K"},
        {10000, "10K"},     {99999, "100K"},     {999999, "999K"},   {1000000, "1M"},
        {1234567, "1M"},    {999999999, "999M"}, {1000000000, "1B"}, {2500000000, "2B"},
        {2505000000, "3B"},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(StringExtensions::FormatNumberNoDecimals(c.n), c.expected) << c.n;
    }
}

TEST(StringExtensionsTest, FormatNumberOverTenMillion) {
    // Below ten million the full number is shown with commas between groups of three. Only large
    // positive numbers switch to M: -12345678 keeps all its digits, while 12345678 becomes 12.3M.
    const IntCase cases[] = {
        {0, ""},  // the pattern has no "0" placeholder
        {5, "5"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {9999999, "9,999,999"},
        {-1234, "-1,234"},
        {-12345678, "-12,345,678"},
        {10000000, "10M"},
        {12345678, "12.3M"},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(StringExtensions::FormatNumberOverTenMillion(c.n), c.expected) << c.n;
    }
}

TEST(StringExtensionsTest, RemoveSpecialCharacters) {
    // The period and the underscore survive here; the space, comma, exclamation mark and hyphen
    // go. The second helper also drops the period but still keeps the underscore.
    EXPECT_EQ(StringExtensions::RemoveSpecialCharacters("Hello, World! v1.2_final-3"),
              "HelloWorldv1.2_final3");
    EXPECT_EQ(
        StringExtensions::RemoveSpecialCharactersAndPunctuaction("Hello, World! v1.2_final-3"),
        "HelloWorldv12_final3");
    // Only ASCII letters count: the two bytes of "é" go.
    EXPECT_EQ(StringExtensions::RemoveSpecialCharacters("Caf\xC3\xA9 9"), "Caf9");
    EXPECT_EQ(StringExtensions::RemoveSpecialCharacters(""), "");
}

TEST(StringExtensionsTest, ContainsAndFindIndexContains) {
    using enum StringComparison;
    EXPECT_TRUE(StringExtensions::Contains("Hello", "ell", Ordinal));
    EXPECT_FALSE(StringExtensions::Contains("Hello", "ELL", Ordinal));
    EXPECT_TRUE(StringExtensions::Contains("Hello", "ELL", OrdinalIgnoreCase));
    // A search text longer than the whole can't match; the search must not read past the end.
    EXPECT_FALSE(StringExtensions::Contains("abc", "abcd", OrdinalIgnoreCase));
    EXPECT_TRUE(StringExtensions::Contains("", "", Ordinal));
    // An empty search text is contained in every text, including an empty one. The same rule makes
    // the empty search in the list below stop at index 0.
    EXPECT_TRUE(StringExtensions::Contains("abc", "", OrdinalIgnoreCase));

    const std::vector<std::string> list = {"Apple", "Banana", "Cherry"};
    // The result is the place of the first matching entry in the list, not the position inside
    // that entry. "an" is found in "Banana", hence 1; with no match, or an empty list, it is -1.
    EXPECT_EQ(StringExtensions::FindIndexContains(list, "an", Ordinal), 1);
    EXPECT_EQ(StringExtensions::FindIndexContains(list, "AN", Ordinal), -1);
    EXPECT_EQ(StringExtensions::FindIndexContains(list, "AN", OrdinalIgnoreCase), 1);
    EXPECT_EQ(StringExtensions::FindIndexContains(list, "rr", Ordinal), 2);
    EXPECT_EQ(StringExtensions::FindIndexContains(list, "", Ordinal), 0);
    EXPECT_EQ(StringExtensions::FindIndexContains({}, "a", Ordinal), -1);
}

}  // namespace
}  // namespace breakroom::game

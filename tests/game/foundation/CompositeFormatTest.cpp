/*
 * Fills numbered items in a text with arguments, refuses formats it cannot fill, and lists the
 * item numbers a format uses. TryFormat returns false and gives a reason instead of throwing, and
 * Placeholders reads a format without needing any arguments.
 */
#include "game/foundation/CompositeFormat.h"

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

TEST(CompositeFormat, FillsItemsWithNumericFormats) {
    // In the cases below, the comma before the point divides by 1000, so 1234 becomes 1.234 and
    // prints as 1.23. A width of 4 pads on the left, -4 on the right, and doubled braces stand for
    // one literal brace.
    struct Case {
        const char* format;
        std::vector<FormatArgument> args;
        const char* expected;
    };
    const Case cases[] = {
        {"Day {0}", {FormatArgument(12)}, "Day 12"},
        {"{0:00}:{1:00}.{2:00}",
         {FormatArgument(1), FormatArgument(5), FormatArgument(25)},
         "01:05.25"},
        {"{0:00}", {FormatArgument(59.7f)}, "60"},  // rounded, not truncated
        {"{0:#,.##}K", {FormatArgument(std::int64_t{1234})}, "1.23K"},
        {"{0:N0}", {FormatArgument(1234567)}, "1,234,567"},
        {"{0:F2}", {FormatArgument(1.5f)}, "1.50"},
        {"{0:D3}", {FormatArgument(-7)}, "-007"},
        {"{0}", {FormatArgument(2.5f)}, "2.5"},
        {"{1} of {0}", {FormatArgument("a"), FormatArgument("b")}, "b of a"},
        {"[{0,4}|{0,-4}]", {FormatArgument(7)}, "[   7|7   ]"},
        {"{{0}} {0:00}", {FormatArgument("texts ignore formats")}, "{0} texts ignore formats"},
        {"¡{0}!", {FormatArgument("Hola")}, "¡Hola!"},
    };
    for (const Case& c : cases) {
        std::string out, why;
        EXPECT_TRUE(CompositeFormat::TryFormat(c.format, c.args, out, &why)) << c.format << why;
        EXPECT_EQ(out, c.expected) << c.format;
    }
}

TEST(CompositeFormat, RefusesWhatItCannotFill) {
    // The second text is a part of the expected reason. The one argument passed is 1.5f, which is
    // why item 1 has no value and D2 is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"{1} of {0}", "has no value"}, {"Day {0", "not closed"},
        {"Day 0}", "closes no item"},   {"Day {}", "without an item number"},
        {"{0,x}", "bad alignment"},     {"{0,99999}", "bad alignment"},
        {"{0:D2}", "whole numbers"},
    };
    for (auto [format, why] : cases) {
        std::string out, reason;
        EXPECT_FALSE(CompositeFormat::TryFormat(format, {FormatArgument(1.5f)}, out, &reason))
            << format;
        EXPECT_NE(reason.find(why), std::string::npos) << format << ": " << reason;
    }
}

TEST(CompositeFormat, ListsTheItemsAFormatNames) {
    // The numbers come back ascending and without repeats, though 1 is named first and twice.
    EXPECT_EQ(CompositeFormat::Placeholders("{1} and {0} and {1:00}"), (std::vector<int>{0, 1}));
    EXPECT_EQ(CompositeFormat::Placeholders("no items {{here}}"), std::vector<int>{});
    // A malformed format gives nullopt, which keeps it apart from a valid one with no items.
    EXPECT_EQ(CompositeFormat::Placeholders("stray {"), std::nullopt);
}

}  // namespace
}  // namespace breakroom::game

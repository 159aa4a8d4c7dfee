/*
 * Runs FindInvalidUtf8 over a table of valid and malformed texts and compares the offset it
 * returns, or nothing for valid text, with the expected one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/serial/Utf8.h"

namespace breakroom::platform::serial {
namespace {

TEST(Utf8, FindsTheFirstMalformedSequence) {
    struct Case {
        const char* name;
        std::string text;
        // The offset where the bad sequence starts, not where the fault shows: "ok" followed by
        // two bytes of a three-byte character gives 2.
        std::optional<std::size_t> bad;
    };
    // Texts with a zero byte pass their length explicitly, since a plain literal would end at the
    // zero.
    const std::vector<Case> cases = {
        {"empty", "", std::nullopt},
        {"ascii", "PlayerData", std::nullopt},
        {"two to four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", std::nullopt},
        {"highest code point", "\xF4\x8F\xBF\xBF", std::nullopt},
        {"embedded zero", std::string("a\0b", 3), std::nullopt},
        {"stray continuation", "ab\x80", 2},
        {"overlong two bytes", "\xC0\x80", 0},
        {"overlong three bytes", "x\xE0\x80\x80", 1},
        {"surrogate", "\xED\xA0\x80", 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"not a lead byte", "\xF5\x80\x80\x80", 0},
        {"cut short", "ok\xE2\x82", 2},
        {"bad continuation", "\xE2\x28\xA1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindInvalidUtf8(c.text), c.bad);
    }
}

}  // namespace
}  // namespace breakroom::platform::serial

/*
 * Checks rounding to a step and splitting joined words into a sentence.
 */
#include "game/foundation/Extensions.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

TEST(ExtensionsTest, RoundUp) {
    // Despite the name it rounds to the nearest step, halves to even: 1250 / 100 = 12.5 gives 12
    // steps, 1200. The least result is one step, but a step of 0 gives 0.
    struct Case {
        float value;
        std::int32_t roundUp, expected;
    } cases[] = {
        {1250, 100, 1200}, {1350, 100, 1400}, {10, 100, 100},
        {149.9f, 50, 150}, {0, 10, 10},       {1250, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::RoundUp(c.value, c.roundUp), c.expected) << c.value;
    }
}

TEST(ExtensionsTest, ToSentence) {
    // A space goes before every capital except at the start, even where one already stands.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"A", "A"},
        {"CashRewardPopup", "Cash Reward Popup"},
        {"helloWorld", "hello World"},
        {"ABC", "A B C"},
        {"Two Words", "Two  Words"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Extensions::ToSentence(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace breakroom::game

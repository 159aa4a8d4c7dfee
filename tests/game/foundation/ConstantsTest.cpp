/*
 * Compares the interface palette with its colour values byte by byte and checks the parser for hex
 * colours. Both go through ToBytes, because channels are floats and a byte divided by 255 is
 * seldom exact.
 */
#include "game/foundation/Constants.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "game/foundation/HexColor.h"

namespace breakroom::game {
namespace {

using platform::engine::Color;

struct Bytes {
    int r, g, b, a;
    bool operator==(const Bytes&) const = default;
};

Bytes ToBytes(Color c) {
    // Rounds rather than truncates: 0xB6 is 182, and a channel that comes back as 181.9999 must
    // not turn into 181.
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

TEST(ConstantsTest, PaletteHasTheInterfaceColours) {
    using C = Constants::Colors;
    struct Case {
        const char* name;
        Color colour;
        Bytes expected;
    } cases[] = {
        {"YellowButton", C::YellowButton, {0xFF, 0xB6, 0x38, 255}},
        {"GreenButton", C::GreenButton, {0x5E, 0xC8, 0x6B, 255}},
        {"BlueTitleBackground", C::BlueTitleBackground, {0x3E, 0x60, 0xE4, 255}},
        {"GreenTitleBackground", C::GreenTitleBackground, {0x00, 0xAD, 0x9A, 255}},
        {"PurpleTitleBackground", C::PurpleTitleBackground, {0x7D, 0x16, 0xA6, 255}},
        {"BlueButton", C::BlueButton, {0x2F, 0x88, 0xF9, 255}},
        {"Blue", C::Blue, {0x3E, 0x60, 0xE4, 255}},
        {"LightBlueButton", C::LightBlueButton, {0x4E, 0x93, 0xE9, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToBytes(c.colour), c.expected) << c.name;
        // Rounding to bytes would let an alpha of 0.999 pass as 255, so it is compared exactly as
        // well.
        EXPECT_EQ(c.colour.a, 1.0f) << c.name;
    }
    EXPECT_EQ(C::Greyed, Color(0.35f, 0.35f, 0.35f, 1));
}

TEST(ConstantsTest, HexColoursParseSixOrEightDigits) {
    EXPECT_EQ(ParseHexColor("#FF0000"), Color(1, 0, 0, 1));
    EXPECT_EQ(ParseHexColor("00ff00"), Color(0, 1, 0, 1));
    ASSERT_TRUE(ParseHexColor("#3E60E480").has_value());
    EXPECT_EQ(ToBytes(*ParseHexColor("#3E60E480")), (Bytes{0x3E, 0x60, 0xE4, 0x80}));
    // Six or eight digits are accepted, after at most one hash; these have 0, 3, 7 or 9 digits, a
    // letter beyond F, or a second hash.
    for (const char* bad : {"", "#", "#FFF", "#GG0000", "#1234567", "#123456789", "##123456"}) {
        EXPECT_EQ(ParseHexColor(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace breakroom::game

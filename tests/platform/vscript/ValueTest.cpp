/*
 * Checks how a script value stores, casts, converts and prints what it holds. Casts accept the
 * matching type only, while conversions to a number also read bools and numeric text; both report
 * a refusal as an empty optional instead of throwing. An absent value is not refused but reads as
 * zero, false or the clear colour. The wider tests loop over tables of cases, and a world is
 * created only where a value refers to a scene object.
 */
#include "platform/vscript/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/World.h"

namespace breakroom::platform::vscript {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

TEST(Value, HoldsEachTypeAndNumbersAsFloats) {
    EXPECT_EQ(Value().type(), ValueType::None);
    EXPECT_EQ(Value(3).type(), ValueType::Number);
    EXPECT_EQ(*Value(3).number(), 3.0f);
    // As a double, 0.1 is not equal to 0.1f, so this comparison holds only because the value was
    // narrowed when stored.
    EXPECT_EQ(*Value(0.1).number(), 0.1f) << "doubles are narrowed to single precision";
    // C++ prefers the built-in pointer-to-bool conversion to building a std::string, so a plain
    // bool overload would capture a literal and turn "abc" into true.
    EXPECT_EQ(Value("abc").type(), ValueType::String) << "a literal is text, not a bool";
    EXPECT_EQ(Value(true).type(), ValueType::Bool);
    EXPECT_EQ(Value(Color::Red()).type(), ValueType::Color);
    EXPECT_EQ(Value(Vec2{1, 2}).type(), ValueType::Vector2);
    EXPECT_EQ(Value(Vec3{1, 2, 3}).type(), ValueType::Vector3);
}

TEST(Value, CastNumberTakesNumbersOnlyAndNoneAsZero) {
    EXPECT_EQ(Value(2.5f).CastNumber(), 2.5f);
    EXPECT_EQ(Value().CastNumber(), 0.0f);
    // Text is refused here even when it spells a number; reading it is left to ConvertNumber.
    EXPECT_EQ(Value("2.5").CastNumber(), std::nullopt);
    EXPECT_EQ(Value(true).CastNumber(), std::nullopt);
    EXPECT_EQ(Value(Vec2{1, 1}).CastNumber(), std::nullopt);
}

TEST(Value, ConvertNumberAlsoReadsBoolsAndInvariantNumericText) {
    struct Case {
        Value value;
        std::optional<float> expected;
    };
    // Spaces around the number and a leading plus are accepted, but the whole text has to be a
    // number: "12abc" is refused, not cut to 12. A comma is no decimal or grouping sign, so "1,5"
    // gives neither 1.5 nor 15.
    const Case cases[] = {
        {Value(4.0f), 4.0f},
        {Value(), 0.0f},
        {Value(true), 1.0f},
        {Value(false), 0.0f},
        {Value("12"), 12.0f},
        {Value(" -2.5 "), -2.5f},
        {Value("+7"), 7.0f},
        {Value("1e3"), 1000.0f},
        {Value("12abc"), std::nullopt},
        {Value(""), std::nullopt},
        {Value("1,5"), std::nullopt},
        {Value(Color::Red()), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ConvertNumber(), c.expected) << c.value.ToText();
}

TEST(Value, IntConversionsRoundHalfToEvenOrTruncateAndRefuseOutOfRange) {
    struct Case {
        float number;
        std::optional<std::int32_t> rounded, truncated;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Truncation drops the fraction
    // towards zero, so -2.9 gives -2 where rounding gives -3. The last three rows must be refused
    // before any cast, because casting NaN or an out-of-range float to an integer is undefined
    // behaviour in C++.
    const Case cases[] = {
        {2.5f, 2, 2},
        {3.5f, 4, 3},
        {2.9f, 3, 2},
        {-2.5f, -2, -2},
        {-2.9f, -3, -2},
        {0.4999f, 0, 0},
        {1e10f, std::nullopt, std::nullopt},
        {-3e9f, std::nullopt, std::nullopt},
        {std::numeric_limits<float>::quiet_NaN(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.number).ConvertInt32RoundHalfToEven(), c.rounded) << c.number;
        EXPECT_EQ(Value(c.number).ConvertInt32Truncated(), c.truncated) << c.number;
    }
    EXPECT_EQ(Value().ConvertInt32RoundHalfToEven(), 0) << "an absent value reads as 0";
    EXPECT_EQ(Value("x").ConvertInt32Truncated(), std::nullopt);
    // The ends of the 32-bit range.
    EXPECT_EQ(RoundToInt32HalfToEven(-2147483648.5), -2147483647 - 1);
    // The tie lies between 2147483647 and 2147483648 and the even one is past the maximum, so the
    // range has to be judged on the rounded result. These calls take doubles because a float of
    // this size cannot hold a fraction.
    EXPECT_EQ(RoundToInt32HalfToEven(2147483647.5), std::nullopt) << "rounds to 2^31";
    EXPECT_EQ(RoundToInt32HalfToEven(2147483647.4), 2147483647);
    // Dropping the fraction brings this back into range, so truncation accepts everything from 0
    // up to, but not including, 2^31, whereas rounding already refuses 2147483647.5.
    EXPECT_EQ(TruncateToInt32(2147483647.9), 2147483647);
    EXPECT_EQ(TruncateToInt32(2147483648.0), std::nullopt);
}

TEST(Value, BoolAndColourCasts) {
    EXPECT_EQ(Value(true).CastBool(), true);
    EXPECT_EQ(Value().CastBool(), false);
    // The cast does not work in reverse: a bool converts to the number 1, but the number 1 is not
    // taken as a bool.
    EXPECT_EQ(Value(1).CastBool(), std::nullopt);
    EXPECT_EQ(Value(Color::Red()).CastColor(), Color::Red());
    EXPECT_EQ(Value().CastColor(), Color::Clear());
    EXPECT_EQ(Value("red").CastColor(), std::nullopt);
}

TEST(Value, TextForms) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    auto& player = world.CreateObject("Player");
    struct Case {
        Value value;
        const char* text;
    };
    // Numbers print without padding, so 3 has no decimal point and 0.1f shows no trailing float
    // noise. Colour channels have three fixed decimals and vector components two. An object prints
    // as its name.
    const Case cases[] = {
        {Value(), ""},
        {Value(3), "3"},
        {Value(1.5f), "1.5"},
        {Value(0.1f), "0.1"},
        {Value("Level Done"), "Level Done"},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value(Color::Red()), "RGBA(1.000, 0.000, 0.000, 1.000)"},
        {Value(Vec2{1, 2.5f}), "(1.00, 2.50)"},
        {Value(Vec3{1, 2, 3}), "(1.00, 2.00, 3.00)"},
        {Value(&player), "Player"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToText(), c.text);
}

TEST(Value, AnObjectValueReadsEmptyOnceTheObjectIsDestroyed) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    auto& ball = world.CreateObject("Ball");
    Value v(&ball);
    EXPECT_EQ(v.object(), &ball);
    world.DestroyImmediate(ball);
    EXPECT_EQ(v.object(), nullptr);
    // The type outlives the object, so code that sees ValueType::Object must still check object()
    // for null before using it.
    EXPECT_EQ(v.type(), ValueType::Object);
    EXPECT_EQ(v.ToText(), "");
}

}  // namespace
}  // namespace breakroom::platform::vscript

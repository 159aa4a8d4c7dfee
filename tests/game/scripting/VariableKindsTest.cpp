// Variable arithmetic, the number conditions and the shared-variable assets.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/scripting/ActionSetVariableNumberToOtherVariable.h"
#include "game/scripting/ActionSubtractByNumberAndSetResult.h"
#include "game/scripting/ActionVariableMultiplicationHelper.h"
#include "game/scripting/ConditionCompareChildCount.h"
#include "game/scripting/ConditionVariableCompareRandom.h"
#include "game/scripting/ConditionVariableNumberRemainderisZero.h"
#include "game/scripting/FloatReference.h"
#include "game/scripting/IntReference.h"
#include "platform/vscript/Actions.h"
#include "platform/vscript/GlobalVariables.h"
#include "platform/vscript/ScriptError.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
using namespace platform::vscript;

struct KindsFixture : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    LogCapture log{world.log};
    GlobalVariables& globals = GlobalVariables::Of(world);
    Actions& actions = world.CreateObject("Script").AddComponent<Actions>();
    SceneObject& target = world.CreateObject("Target");

    // Gives a list that holds just this action. The list owns it, and the next call destroys it,
    // so a reference from an earlier call must not be used afterwards.
    template <typename T>
    T& Only() {
        actions.actionsList.actions.clear();
        return actions.actionsList.Add<T>();
    }
};

TEST_F(KindsFixture, SubtractRoundsEachNumberHalfToEvenAndStoresTheIntDifference) {
    struct Case {
        float a, b, expected;
    };
    // Rounding comes before subtracting: 10.6 - 2.5 is 8.1 and would round to 8, while 11 - 2
    // gives 9. In the last row both numbers fit an int but their difference does not, so it has to
    // be computed in a wider type.
    const Case cases[] = {
        {10.6f, 2.5f, 9},                        // 11 - 2
        {3.5f, 0.5f, 4},                         // 4 - 0
        {-2.5f, 1.5f, -4},                       // -2 - 2
        {0, 0, 0},         {2e9f, -2e9f, 4e9f},  // beyond the int range, yet the true difference
    };
    auto& subtract = Only<ActionSubtractByNumberAndSetResult>();
    subtract.result = VariableReference::Global("result");
    for (const Case& c : cases) {
        subtract.numberToSubstract = c.a;
        subtract.value = c.b;
        actions.Execute(&target);
        EXPECT_EQ(globals.Get("result"), Value(c.expected)) << c.a << " - " << c.b;
    }
}

TEST_F(KindsFixture, SubtractReadsPropertiesForTheTargetAndStoresWithoutOne) {
    auto& subtract = Only<ActionSubtractByNumberAndSetResult>();
    subtract.result = VariableReference::Global("left");
    // The first number is a local variable, found on the target, and the second a global one: 10 -
    // 3 = 7.
    subtract.numberToSubstract = NumberProperty::FromVariable(VariableReference::Local("total"));
    subtract.value = NumberProperty::FromVariable(VariableReference::Global("used"));
    VariableReference::Local("total").Set(&target, 10);
    globals.Set("used", 3);
    actions.Execute(&target);
    EXPECT_EQ(globals.Get("left"), Value(7));

    // A local result has nothing to resolve against without a target: the list stops.
    subtract.result = VariableReference::Local("left");
    // Passing a target does not help: the operands are read for it, but the result is stored
    // without any object, so a local result cannot be resolved.
    actions.Execute(&target);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing reference: local variable 'left'"));
}

TEST_F(KindsFixture, SubtractFailsOnNumbersOutsideTheIntRange) {
    auto& subtract = Only<ActionSubtractByNumberAndSetResult>();
    subtract.result = VariableReference::Global("result");
    // The largest int is 2147483647, so 3e9 does not fit. The range applies to each operand, not
    // to the difference, which may go beyond it.
    subtract.numberToSubstract = 3e9f;
    actions.Execute(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "(ActionSubtractByNumberAndSetResult): Overflow: "
                             "numberToSubstract 3000000000 is outside the int "
                             "range"));
    // The check comes before the store, so a failed subtraction leaves the result variable without
    // a value.
    EXPECT_TRUE(globals.Get("result").IsNone());
}

TEST_F(KindsFixture, MultiplyStoresTheFloatProduct) {
    auto& multiply = Only<ActionVariableMultiplicationHelper>();
    multiply.result = VariableReference::Global("product");
    multiply.multiplied = 3.0f;
    multiply.value = 0.5f;
    actions.Execute(&target);
    // Nothing is rounded here, unlike in the subtraction: 3 * 0.5 stays 1.5.
    EXPECT_EQ(globals.Get("product"), Value(1.5f));
}

TEST_F(KindsFixture, SetVariableCopiesAnyValueAndSkipsWhenAReferenceIsUnset) {
    auto& copy = Only<ActionSetVariableNumberToOtherVariable>();
    globals.Set("source", "text is copied too");
    copy.sourceVariable = VariableReference::Global("source");
    actions.Execute(&target);  // no target variable: nothing happens
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

    copy.targetVariable = VariableReference::Local("copy");
    actions.Execute(&target);
    // The target variable is resolved with the list's target, so the local copy is found on that
    // object.
    EXPECT_EQ(VariableReference::Local("copy").Get(&target), Value("text is copied too"));

    // The source is resolved without a target: a local source finds nothing.
    copy.sourceVariable = VariableReference::Local("copy");
    copy.targetVariable = VariableReference::Global("out");
    // The target does hold a local "copy" from the run above, but the source lookup does not see
    // it and yields no value.
    actions.Execute(&target);
    // The missing value is written, not skipped: the variable now exists and is empty, which
    // Contains and IsNone tell apart.
    EXPECT_TRUE(globals.Contains("out"));
    EXPECT_TRUE(globals.Get("out").IsNone());
}

TEST_F(KindsFixture, RemainderIsZeroOnlyForNonZeroDivisibleNumbers) {
    struct Case {
        Value a;
        float d;
        bool expected;
    };
    // A zero or missing number is not divisible, and a denominator of 0 gives false instead of
    // failing. Fractions count, as 7.5 is 3 * 2.5, and so do negative numbers. Text holding a
    // number is converted, and true counts as 1.
    const Case cases[] = {
        {Value(12), 4, true},      {Value(0), 4, false},   {Value(12), 0, false},
        {Value(7.5f), 2.5f, true}, {Value(7), 2, false},   {Value(-12), 4, true},
        {Value("12"), 3, true},    {Value(true), 1, true}, {Value(), 4, false},
    };
    ConditionVariableNumberRemainderisZero condition;
    condition.variable = VariableReference::Global("a");
    for (const Case& c : cases) {
        globals.Set("a", c.a);
        condition.denominator = c.d;
        EXPECT_EQ(condition.Check(&target), c.expected) << c.a.ToText() << " % " << c.d;
    }
    globals.Set("a", "twelve");
    // The error is caught by hand because its kind matters too: text that is no number must be
    // reported as a conversion failure, whereas a variable without a value just gives false.
    try {
        condition.Check(&target);
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::Conversion);
    }
    globals.Set("a", Color::Red());
    EXPECT_THROW(condition.Check(&target), ScriptError);
}

TEST_F(KindsFixture, CompareRandomPassesInProportionToTheNumber) {
    ConditionVariableCompareRandom condition;  // 0.5
    int passes = 0;
    for (int i = 0; i < 2000; ++i)
        passes += condition.Check(&target) ? 1 : 0;
    // With a chance of 0.5, 2000 draws pass about 1000 times with a standard deviation of about
    // 22, so these bounds lie more than four deviations away and chance alone hardly ever breaks
    // them.
    EXPECT_GT(passes, 900);
    EXPECT_LT(passes, 1100);

    condition.numberProperty = 0.0f;
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(condition.Check(&target));
    // The number is not limited to 1; anything above it passes on every draw, as 0 fails on every
    // draw.
    condition.numberProperty = 1.01f;
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(condition.Check(&target));
}

TEST_F(KindsFixture, CompareChildCountTable) {
    using C = ConditionCompareChildCount::Comparison;
    auto& parent = world.CreateObject("Parent");
    for (int i = 0; i < 3; ++i)
        world.CreateObject("child", &parent);
    struct Case {
        C comparison;
        float v;
        bool expected;
    };
    // Less and Greater compare with the number as given, so 3 children are fewer than 3.5.
    // EqualInteger rounds it first, halves to even: 3.4 becomes 3, 3.5 becomes 4 and 2.5 becomes
    // 2. A number too large for an int, and the comparison cast from 9, give false and not an
    // error.
    const Case cases[] = {
        {C::Equal, 3, true},
        {C::Equal, 3.0000001f, true},
        {C::Equal, 3.1f, false},
        {C::EqualInteger, 3.4f, true},
        {C::EqualInteger, 3.5f, false},  // 3.5 rounds to 4
        {C::EqualInteger, 2.5f, false},
        {C::EqualInteger, 1e12f, false},
        {C::Less, 3, false},
        {C::Less, 3.5f, true},
        {C::LessOrEqual, 3, true},
        {C::Greater, 2.9f, true},
        {C::Greater, 3, false},
        {C::GreaterOrEqual, 3, true},
        {static_cast<C>(9), 3, false},
    };
    ConditionCompareChildCount condition;
    // The children counted are those of this object; the target passed to Check has none and plays
    // no part in the result.
    condition.variable = &parent;
    for (const Case& c : cases) {
        condition.comparison = c.comparison;
        condition.compareTo = c.v;
        EXPECT_EQ(condition.Check(&target), c.expected)
            << static_cast<int>(c.comparison) << " vs " << c.v;
    }
    // A missing object is an error and not a count of 0, which would let a comparison such as
    // "less than 3" pass unnoticed.
    condition.variable = nullptr;
    EXPECT_THROW(condition.Check(&target), ScriptError);
}

TEST(SharedVariables, ReferencesReadTheConstantOrTheAssetsCurrentValue) {
    World world{WorldDesc{.consoleLog = false}};
    LogCapture log(world.log);
    auto& speed = world.resources.Emplace<FloatVariable>("Speed");
    speed.Value = 2.5f;
    FloatReference constant = 4.0f;
    FloatReference shared;
    shared.useConstant = false;
    shared.variable = &speed;
    // Copying a reference copies the link to the asset and not its current value, so the copy also
    // reads 7 after the change below.
    FloatReference other = shared;
    EXPECT_EQ(constant.Value(), 4.0f);
    EXPECT_EQ(shared.Value(), 2.5f);
    speed.Value = 7;
    EXPECT_EQ(shared.Value(), 7.0f) << "a change to the asset is seen at once";
    EXPECT_EQ(static_cast<float>(other), 7.0f);

    auto& count = world.resources.Emplace<IntVariable>("Count");
    count.Value = 3;
    IntReference ints;
    ints.useConstant = false;
    ints.variable = &count;
    EXPECT_EQ(ints.Value(), 3);
    EXPECT_EQ(IntReference(5).Value(), 5);

    // Both references still point to the removed asset. Reading one must notice that it is gone,
    // log an error and fall back to 0.
    world.resources.Remove(speed);
    EXPECT_EQ(shared.Value(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "FloatReference reads a variable asset that is "
                             "not set"));
}

}  // namespace
}  // namespace breakroom::game

/*
 * Checks where script variables live and how references and properties reach them. Globals belong
 * to a world and locals to a component on a scene object. A reference looks up its store at each
 * read or write, using the target passed in, and a property wraps either a constant or such a
 * reference. Absent variables read as none, which typed reads turn into a default such as zero or
 * false, while a held value of the wrong type throws ScriptError.
 */
#include <gtest/gtest.h>

#include "platform/vscript/GlobalVariables.h"
#include "platform/vscript/LocalVariables.h"
#include "platform/vscript/Property.h"
#include "platform/vscript/ScriptError.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::platform::vscript {
namespace {

using engine::Color;

// world has to be declared first, because the two references below it are obtained from it during
// construction.
struct VariablesFixture : ::testing::Test {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    GlobalVariables& globals = GlobalVariables::Of(world);
    engine::SceneObject& player = world.CreateObject("Player");
};

TEST_F(VariablesFixture, GlobalStoreReadsNoneForAbsentNamesAndMatchesNamesExactly) {
    EXPECT_TRUE(globals.Get("CurrentLevel").IsNone());
    globals.Set("CurrentLevel", 3);
    EXPECT_EQ(globals.Get("CurrentLevel"), Value(3));
    EXPECT_TRUE(globals.Get("currentlevel").IsNone()) << "names are case-sensitive";
    globals.Set("CurrentLevel", "three");
    EXPECT_EQ(globals.Get("CurrentLevel"), Value("three")) << "a write replaces, any type";
    EXPECT_EQ(&GlobalVariables::Of(world), &globals) << "one store per world";
    EXPECT_TRUE(globals.Remove("CurrentLevel"));
    EXPECT_FALSE(globals.Contains("CurrentLevel"));
}

TEST_F(VariablesFixture, GlobalReferencesResolveInTheTargetsWorldOrTheCurrentOne) {
    auto ref = VariableReference::Global("speed");
    ref.Set(&player, 2.5f);
    EXPECT_EQ(globals.Get("speed"), Value(2.5f));
    EXPECT_EQ(ref.Get(nullptr), Value(2.5f)) << "without a target: the current world";
    // The write goes in without a target and the read below uses the player, so both routes must
    // lead to the same store.
    ref.Set(nullptr, 4);
    EXPECT_EQ(ref.GetNumber(&player), 4.0f);
}

TEST_F(VariablesFixture, LocalReferencesResolveAgainstTheTargetUnlessTheyNameTheirObject) {
    auto& enemy = world.CreateObject("Enemy");
    auto onTarget = VariableReference::Local("hp");
    // Same name as onTarget, but tied to one object, whatever target is passed later.
    auto onEnemy = VariableReference::Local("hp", &enemy);

    EXPECT_TRUE(onTarget.Get(&player).IsNone());
    EXPECT_EQ(player.GetComponent<LocalVariables>(), nullptr) << "reading adds nothing";
    // The first write adds the LocalVariables component that the check above found missing.
    onTarget.Set(&player, 3);
    // The player is passed as target, yet the 5 lands on the enemy: an object named in the
    // reference wins over the target.
    onEnemy.Set(&player, 5);
    EXPECT_EQ(player.GetComponent<LocalVariables>()->Get("hp"), Value(3));
    EXPECT_EQ(enemy.GetComponent<LocalVariables>()->Get("hp"), Value(5));
    // The unbound reference follows its target, so it read from the player before and now finds
    // the enemy's 5.
    EXPECT_EQ(onTarget.Get(&enemy), Value(5));
    EXPECT_TRUE(globals.Get("hp").IsNone()) << "locals are not globals";

    // Reads and writes differ without a target: a read can answer none, but a write would lose its
    // value unnoticed, so it throws.
    EXPECT_TRUE(onTarget.Get(nullptr).IsNone());
    EXPECT_THROW(onTarget.Set(nullptr, 1), ScriptError) << "nowhere to write";
}

TEST_F(VariablesFixture, TypedReadsThrowInvalidCastNamingTheVariable) {
    globals.Set("name", "Bob");
    auto ref = VariableReference::Global("name");
    // Written out instead of using EXPECT_THROW because the kind and the text of the error are
    // checked too. FAIL is reached only if nothing was thrown.
    try {
        ref.GetNumber(&player);
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::InvalidCast);
        EXPECT_STREQ(e.what(),
                     "Invalid cast: global variable 'name' holds a string, a number is needed");
    }
    EXPECT_THROW(ref.GetBool(&player), ScriptError);
    EXPECT_THROW(ref.GetColor(&player), ScriptError);
    EXPECT_EQ(VariableReference::Global("absent").GetNumber(&player), 0.0f);

    // ConvertNumber parses text that GetNumber refuses outright. The error kind differs
    // accordingly: InvalidCast for a wrong type, Conversion for text such as "Bob" that is not a
    // number.
    globals.Set("count", "12");
    EXPECT_EQ(VariableReference::Global("count").ConvertNumber(&player), 12.0f);
    try {
        ref.ConvertNumber(&player);
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::Conversion);
        EXPECT_NE(std::string(e.what()).find("\"Bob\""), std::string::npos) << e.what();
    }
}

TEST_F(VariablesFixture, PropertiesAreAConstantOrAVariable) {
    NumberProperty constant = 2.5f;
    EXPECT_EQ(constant.Get(&player), 2.5f);

    // The property keeps the reference, not a value, so each Get sees the latest write: first 0,
    // then 1.5, then an error.
    auto scale = NumberProperty::FromVariable(VariableReference::Local("scale"));
    EXPECT_EQ(scale.Get(&player), 0.0f) << "absent reads as 0";
    LocalVariables::On(player).Set("scale", 1.5f);
    EXPECT_EQ(scale.Get(&player), 1.5f);
    LocalVariables::On(player).Set("scale", true);
    // Properties read strictly: true is refused here, although Value::ConvertNumber would turn it
    // into 1.
    EXPECT_THROW(scale.Get(&player), ScriptError);

    BoolProperty flag = BoolProperty::FromVariable(VariableReference::Global("on"));
    EXPECT_FALSE(flag.Get(&player));
    globals.Set("on", true);
    EXPECT_TRUE(flag.Get(&player));

    ColorProperty tint = Color::Red();
    EXPECT_EQ(tint.Get(nullptr), Color::Red());
    // Assignment turns the same property from a constant into a variable. Get still works without
    // a target, since a global then resolves in the current world.
    tint = ColorProperty::FromVariable(VariableReference::Global("tint"));
    globals.Set("tint", Color::Blue());
    EXPECT_EQ(tint.Get(nullptr), Color::Blue());
}

TEST(VariablesAcrossWorlds, EachWorldHasItsOwnStore) {
    engine::World first{engine::WorldDesc{.consoleLog = false}};
    auto& a = first.CreateObject("a");
    {
        // Both worlds are alive at once, so the target has to decide which store is used. With a
        // shared store, the second write would replace the first and both reads would give 2.
        engine::World second{engine::WorldDesc{.consoleLog = false}};
        auto& b = second.CreateObject("b");
        VariableReference::Global("x").Set(&a, 1);
        VariableReference::Global("x").Set(&b, 2);
        EXPECT_EQ(GlobalVariables::Of(first).Get("x"), Value(1));
        EXPECT_EQ(GlobalVariables::Of(second).Get("x"), Value(2));
    }
}

}  // namespace
}  // namespace breakroom::platform::vscript

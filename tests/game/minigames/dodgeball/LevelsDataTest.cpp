// The dodgeball's level rows, the enemy catalogue and the level condition.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/minigames/dodgeball/ActionSetIdentity.h"
#include "game/minigames/dodgeball/ConditionIsNotMaxLevel.h"
#include "game/minigames/dodgeball/DodgeballKinds.h"
#include "game/minigames/dodgeball/EnemiesData.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/LevelsData.h"
#include "platform/engine/World.h"
#include "platform/vscript/GlobalVariables.h"
#include "platform/vscript/KindRegistry.h"
#include "platform/vscript/ScriptError.h"

namespace breakroom::game {
namespace {

using platform::engine::CodeTemplate;
using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::Quat;
using platform::engine::SceneObject;
using platform::engine::Vec3;
using platform::engine::World;
using platform::engine::WorldDesc;
using platform::vscript::GlobalVariables;
using platform::vscript::Value;

// Needs no characters, just a world with the level asset in it. The level variable belongs to the
// world, so each test starts with it absent.
class LevelsDataTest : public ::testing::Test {
protected:
    // Declared before `data`, whose initialiser already uses the world. Switching off console
    // output does not stop LogCapture, which reads the world's log itself.
    World world{WorldDesc{.consoleLog = false}};
    LevelsData& data = world.resources.Emplace<LevelsData>("Levels");

    void SetUp() override {
        // Rows told apart by their accuracy: row i has accuracy 10 * i.
        for (int i = 0; i < 3; ++i) {
            LevelData row;
            row.EnemyAccuracy = 10.0f * static_cast<float>(i);
            data.levels.push_back(row);
        }
    }
    // Takes a Value rather than a number so that tests can also store text, a bool or a vector
    // under the key that LevelsData reads.
    void SetLevel(Value v) { GlobalVariables::Of(world).Set(LevelsData::kLevelVariable, v); }
    // Looks the row up anew on each call, so past the last row two calls in succession may give
    // different answers.
    float RowOf() const { return data.GetCurrentLevelData().EnemyAccuracy.Value(); }
};

TEST_F(LevelsDataTest, LevelIsTheGlobalVariableTruncatedTowardZero) {
    EXPECT_EQ(data.CurrentLevel(), 0) << "absent reads as 0";
    SetLevel(2.9f);
    EXPECT_EQ(data.CurrentLevel(), 2);
    // Level 2 picks the row at index 2, whose accuracy is 10 * 2 = 20.
    EXPECT_EQ(RowOf(), 20.0f);
    SetLevel(1.0f);
    EXPECT_EQ(data.CurrentLevel(), 1) << "read afresh on every access";
    SetLevel("2");
    EXPECT_EQ(data.CurrentLevel(), 2) << "numeric text converts";
    GlobalVariables::Of(world).Set("CurrentLevel", 7.0f);
    EXPECT_EQ(data.CurrentLevel(), 2) << "the game's level counter is another variable";
    EXPECT_EQ(data.LevelsCount(), 3);
}

// Three rows serve levels 0 to 2. Level 2 still has its own row and the condition holds; level 3
// is the first without one, so the condition turns false and the row is drawn at random.
TEST_F(LevelsDataTest, LastTunedLevelUsesTheLastRowAndBeyondItARandomRow) {
    ConditionIsNotMaxLevel condition;
    condition.levelsData = &data;

    SetLevel(2.0f);
    EXPECT_EQ(RowOf(), 20.0f);
    EXPECT_TRUE(condition.Check(nullptr));

    SetLevel(3.0f);
    EXPECT_FALSE(condition.Check(nullptr));
    std::set<float> seen;
    // In 200 even draws the chance of missing one of three rows is negligible, so the set
    // comparison is stable in practice.
    for (int i = 0; i < 200; ++i)
        seen.insert(RowOf());
    EXPECT_EQ(seen, (std::set<float>{0.0f, 10.0f, 20.0f})) << "uniform over every row";
}

// The row is the level minus firstLevel, and a negative result becomes 0. With firstLevel 4, level
// 3 gives -1 and so row 0, level 5 gives row 1 (accuracy 10) and level 6 gives row 2 (accuracy
// 20). Level 7 gives 3, one past the end.
TEST_F(LevelsDataTest, RowZeroIsForTheFirstLevelAndTheLevelsBelowIt) {
    ConditionIsNotMaxLevel condition;
    condition.levelsData = &data;
    data.firstLevel = 4;
    // Capturing starts before the loop, so the check after it covers all five levels.
    LogCapture log(world.log);
    struct Case {
        float level;
        float row;  // the row's accuracy
        bool tunedRowLeft;
    };
    for (const Case& c : {Case{0, 0, true}, Case{3, 0, true}, Case{4, 0, true}, Case{5, 10, true},
                          Case{6, 20, true}}) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        EXPECT_EQ(data.CurrentLevel(), static_cast<std::int32_t>(c.level))
            << "the level itself is not shifted";
        EXPECT_EQ(RowOf(), c.row);
        EXPECT_EQ(condition.Check(nullptr), c.tunedRowLeft);
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "has no row")) << "below the first is no fault";

    SetLevel(7.0f);
    EXPECT_FALSE(condition.Check(nullptr)) << "past the last row, counted from the first level";
    // This is the largest float below 2^31, so it converts to an int exactly. The next float up
    // would be 2^31 itself, which no longer fits.
    SetLevel(2147483520.0f);
    EXPECT_EQ(data.CurrentRow(), 2147483520 - 4);
    // The smallest int, written as a subtraction because 2147483648 is not an int literal where
    // int has 32 bits. The distance from it to the level is 4294967168, about twice what an int
    // holds.
    data.firstLevel = -2147483647 - 1;
    EXPECT_EQ(data.CurrentRow(), 2147483647) << "a distance past the int range stops at its end";
}

// Here firstLevel keeps its default, and a negative level is reported although it still gets row
// 0. In the test above, levels 0 and 3 lie below a firstLevel of 4 and get row 0 without a
// warning.
TEST_F(LevelsDataTest, LevelsWithoutARowAreReportedAndGetDefinedTuning) {
    LogCapture log(world.log);
    SetLevel(-1.0f);
    EXPECT_EQ(RowOf(), 0.0f) << "a negative level gets row 0";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "level -1 has no row"));

    SetLevel(true);
    EXPECT_EQ(data.CurrentLevel(), 1) << "a bool converts as the layer converts numbers";
    SetLevel(Value(Vec3{1, 2, 3}));
    EXPECT_EQ(data.CurrentLevel(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a number"));
    // About fourteen times the int limit. The level falls back to 0 instead of stopping at the
    // largest int, unlike the distance in CurrentRow.
    SetLevel(3e10f);
    EXPECT_EQ(data.CurrentLevel(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside the int range"));

    // With no rows even level 0 has nothing to look up, yet the caller still receives a usable row
    // and the problem goes to the log as an error.
    data.levels.clear();
    SetLevel(0.0f);
    LevelData row = data.GetCurrentLevelData();
    EXPECT_TRUE(row.GrabImmediately);
    EXPECT_EQ(row.EnemyAccuracy.Value(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no level rows"));
}

// The other tests also pass a null invoker and get an answer, so the error here comes from the
// unset levelsData.
TEST_F(LevelsDataTest, ConditionWithoutLevelsDataFailsAsAScriptError) {
    ConditionIsNotMaxLevel condition;
    EXPECT_THROW(condition.Check(nullptr), platform::vscript::ScriptError);
}

// The casts check the type of the object made, not merely that something was made. A null from the
// registry would fail them as well, since casting null gives null.
TEST(DodgeballKinds, RegisterByClassName) {
    World world{WorldDesc{.consoleLog = false}};
    auto& registry = platform::vscript::KindRegistry::Of(world);
    RegisterDodgeballKinds(registry);
    auto condition = registry.CreateCondition("ConditionIsNotMaxLevel");
    EXPECT_NE(dynamic_cast<ConditionIsNotMaxLevel*>(condition.get()), nullptr);
    auto action = registry.CreateAction("ActionSetIdentity");
    EXPECT_NE(dynamic_cast<ActionSetIdentity*>(action.get()), nullptr);
}

// A catalogue row holds just a template's name, so a spawn works only if the world's resources
// have a template under that same name. AddTemplate keeps the two in step.
class EnemiesDataTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};
    EnemiesData& enemies = world.resources.Emplace<EnemiesData>("Enemies");

    // A template whose root, stored turned and away from the origin, carries an
    // EnemyCompetitor when `competitor`.
    void AddTemplate(const std::string& name, bool competitor) {
        // The lambda captures name and flag by value because it is stored and runs at each spawn,
        // after this call has returned. It also gives the object the template's name, which lets a
        // test tell which enemy it got.
        world.resources
            .Add(std::make_unique<CodeTemplate>([name, competitor](World& w, SceneObject* parent) {
                SceneObject& o = w.CreateObject(name, parent);
                o.transform().SetPosition({5, 0, 5});
                o.transform().SetRotation(Quat::Euler(0, 90, 0));
                if (competitor)
                    o.AddComponent<EnemyCompetitor>();
                return &o;
            }))
            .SetName(name);
        EnemyData row;
        row.Template.templateName = name;
        enemies.EnemyDatas.push_back(row);
    }
};

TEST_F(EnemiesDataTest, SpawnsARandomEnemyAtThePointWithIdentityRotation) {
    AddTemplate("Alice", true);
    AddTemplate("Bob", true);
    std::set<std::string> names;
    // With two templates, the chance that 40 even draws miss one of them is 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        EnemyCompetitor* enemy = enemies.SpawnRandomEnemy(Vec3{1, 2, 3});
        ASSERT_NE(enemy, nullptr);
        names.insert(enemy->gameObject().name());
        EXPECT_EQ(enemy->transform().position(), (Vec3{1, 2, 3}));
        EXPECT_EQ(enemy->transform().rotation(), Quat::Identity());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Alice", "Bob"}));

    // Without a point the stored placement stays. Either template may be drawn, but both are
    // stored at the same position.
    EnemyCompetitor* stored = enemies.SpawnRandomEnemy();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->transform().position(), (Vec3{5, 0, 5})) << "the template's own placement";
}

// Covers three ways to get null: no rows, a row naming a template that does not exist, and a
// template whose root has no EnemyCompetitor.
TEST_F(EnemiesDataTest, MissingTemplateOrCompetitorSpawnsNoEnemy) {
    EXPECT_EQ(enemies.SpawnRandomEnemy(Vec3{}), nullptr) << "empty catalogue";

    EnemyData ghost;
    ghost.Template.templateName = "Nobody";
    enemies.EnemyDatas.push_back(ghost);
    EXPECT_EQ(enemies.SpawnRandomEnemy(Vec3{}), nullptr);

    // The ghost row has to go first. If it stayed, the random draw could land on it and return
    // null without ever trying the prop.
    enemies.EnemyDatas.clear();
    AddTemplate("Prop", false);
    EXPECT_EQ(enemies.SpawnRandomEnemy(Vec3{}), nullptr);
    EXPECT_NE(world.FindObject("Prop"), nullptr) << "the object stays in the scene";
}

}  // namespace
}  // namespace breakroom::game

// The dodgeball's kinds as content names them: a level table, an enemy and its brain, a
// thrower, a ball and the bot read their fields from content, the match screen its two rows
// of hearts, and the dodgeball's scripting kinds are known to content files.

#include "game/minigames/dodgeball/ArrowWorldPanel.h"
#include "game/minigames/dodgeball/ContentKinds.h"
#include "game/minigames/dodgeball/DodgeballBot.h"
#include "game/minigames/dodgeball/EnemyBrain.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/EnemyThrower.h"
#include "game/minigames/dodgeball/GameplayWindow.h"
#include "game/minigames/dodgeball/LevelsData.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/dodgeball/Throwable.h"
#include "game/scripting/ContentKinds.h"
#include "platform/content/ContentRoundTrip.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::game {
namespace {

using platform::content::FileKind;
using platform::content::testing::ContentTest;
using platform::engine::Vec2;

// Each test starts from a world that knows the dodgeball's kinds.
class DodgeballContentKinds : public ContentTest {
protected:
    // The kinds are registered in the constructor, ahead of the test body, because content can
    // name a kind only once it is known.
    DodgeballContentKinds() { RegisterDodgeballContentKinds(world); }
};

template <typename T>
T& On(platform::engine::World& world, const char* object) {
    // The ASSERT macros need a function that returns void, so a missing object or component is
    // recorded with EXPECT under the object's name. Callers pass a name the scene holds, with the
    // component on it.
    platform::engine::SceneObject* o = world.FindObject(object);
    EXPECT_NE(o, nullptr) << object;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << object;
    return *c;
}

TEST_F(DodgeballContentKinds, ALevelTableAndASceneSetTheirFields) {
    // The table is added ahead of the scene, since a condition in the scene refers to it by its
    // name, DodgeLevels.
    ASSERT_TRUE(Add(FileKind::DataAsset, "assets/Levels.json", R"({"kind": "LevelsData",
        "name": "DodgeLevels", "fields": {"firstLevel": 3, "levels": [
          {"EnemyAccuracy": {"constantValue": 0.4}, "GrabImmediately": false},
          {"EnemyAccuracy": {"constantValue": 0.9}, "MaximumTimeHeld": {"constantValue": 2}}]}})"))
        << Errors();
    // Objects refer to each other by path, and a field picks the component of its own type there.
    // The Conditions and Actions on Logic have no checks of their own below: the scene loading
    // without an error is what shows their kinds are known.
    ASSERT_NE(LoadScene(R"({"name": "Court", "objects": [
      {"name": "Ball", "components": [
        {"kind": "Throwable", "fields": {"stimulatorActiveTime": 0.75,
                                         "minimumCollisionMagnitude": {"constantValue": 3}}}]},
      {"name": "Enemy", "components": [
        {"kind": "EnemyBrain", "fields": {"throwTimerRange": [1, 2]}},
        {"kind": "EnemyCompetitor", "fields": {"brain": "Enemy", "maxHealth": {"constantValue": 5},
                                               "teleportCooldownTime": {"constantValue": 2.5}}}]},
      {"name": "Player", "components": [
        {"kind": "PlayerArrowThrower", "fields": {"targetThrowable": "Ball", "useUIOnly": false, "arrowFillEaseType": "OutBack",
                                                  "screenDepth": {"distance": 4}}}]},
      {"name": "Logic", "components": [
        {"kind": "Conditions", "fields": {"clauses": [{"conditions": [
          {"kind": "ConditionIsNotMaxLevel", "levelsData": "DodgeLevels"}]}]}},
        {"kind": "Actions", "fields": {"actionsList": [
          {"kind": "ActionSetIdentity", "target": "Enemy", "isPlayer": true}]}}]},
      {"name": "Bot", "components": [
        {"kind": "DodgeballBot", "fields": {"skill": 0.4, "pointerId": 2,
                                            "reactionSeconds": [0.5, 0.1]}}]}
    ]})"),
              nullptr)
        << Errors();

    // The table is found by the name in its content, not by the name of its file.
    auto levels = world.resources.Load<LevelsData>("DodgeLevels");
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->levels.size(), 2u);
    EXPECT_EQ(levels->firstLevel, 3);
    EXPECT_EQ(levels->levels[0].EnemyAccuracy.Value(), 0.4f);
    // The first row turns the flag off and the second leaves it out, so the two checks on it
    // separate a value that was read from the default, which is true.
    EXPECT_FALSE(levels->levels[0].GrabImmediately);
    EXPECT_EQ(levels->levels[1].EnemyAccuracy.Value(), 0.9f);
    EXPECT_EQ(levels->levels[1].MaximumTimeHeld.Value(), 2);
    EXPECT_TRUE(levels->levels[1].GrabImmediately);

    auto& ball = On<Throwable>(world, "Ball");
    EXPECT_EQ(ball.stimulatorActiveTime, 0.75f);
    EXPECT_EQ(ball.minimumCollisionMagnitude.Value(), 3);
    auto& brain = On<EnemyBrain>(world, "Enemy");
    // A list of two numbers fills a Vec2 in the order written.
    EXPECT_EQ(brain.throwTimerRange, (Vec2{1, 2}));
    auto& enemy = On<EnemyCompetitor>(world, "Enemy");
    // The path names the enemy's own object, and the reference must end at the brain component on
    // it, not at the object.
    EXPECT_EQ(enemy.brain.Get(), &brain);
    EXPECT_EQ(enemy.maxHealth.Value(), 5);
    EXPECT_EQ(enemy.teleportCooldownTime.Value(), 2.5f);
    auto& thrower = On<PlayerArrowThrower>(world, "Player");
    EXPECT_EQ(thrower.targetThrowable.Get(), &ball);
    EXPECT_FALSE(thrower.useUIOnly);
    // An ease is given by its name in content and turned into the enum value.
    EXPECT_EQ(thrower.arrowFillEaseType, platform::tween::Ease::OutBack);
    EXPECT_EQ(thrower.screenDepth.distance, 4);
    auto& bot = On<DodgeballBot>(world, "Bot");
    EXPECT_EQ(bot.skill, 0.4f);
    EXPECT_EQ(bot.pointerId, 2);
    // The first number is the larger one here, so this also shows that the pair is not sorted into
    // a minimum and a maximum.
    EXPECT_EQ(bot.reactionSeconds, (Vec2{0.5f, 0.1f}));
}

// The screen with both rows of hearts, each row a list of three objects under it.
const char* kScreen = R"({"name": "Screen", "objects": [{"name": "Hud",
    "components": [{"kind": "GameplayWindow", "fields": {
        "playerLives": ["Hud/P0", "Hud/P1", "Hud/P2"], "enemyLives": ["Hud/E0", null, "Hud/E2"]}}],
    "children": [{"name": "P0"}, {"name": "P1"}, {"name": "P2"}, {"name": "E0"}, {"name": "E2"}]}]})";

TEST_F(DodgeballContentKinds, TheMatchScreenReadsItsHeartsAndWritesThemBack) {
    platform::engine::Scene* scene = LoadScene(kScreen);
    ASSERT_NE(scene, nullptr) << Errors();
    auto& screen = On<GameplayWindow>(world, "Hud");
    // The names match the paths in the screen's list by position, so heart i has to be the object
    // at index i.
    const char* players[] = {"P0", "P1", "P2"};
    for (std::size_t i = 0; i < screen.playerLives.size(); ++i) {
        // The object is checked first, because two null pointers would compare equal and hide a
        // heart that was never found.
        ASSERT_NE(world.FindObject(players[i]), nullptr);
        EXPECT_EQ(screen.playerLives[i].Get(), world.FindObject(players[i])) << i;
    }
    EXPECT_EQ(screen.enemyLives[0].Get(), world.FindObject("E0"));
    // A null entry stays as an empty slot and keeps its place, so E2 remains at index 2 instead of
    // moving up.
    EXPECT_EQ(screen.enemyLives[1].Get(), nullptr);
    EXPECT_EQ(screen.enemyLives[2].Get(), world.FindObject("E2"));
    // The scene is written back and compared with the original text as JSON, so layout does not
    // count but a lost null or a changed path does.
    platform::content::JsonDifference d =
        platform::content::FirstDifference(platform::content::testing::ParseText(kScreen),
                                           platform::content::WriteScene(*scene, world));
    // On failure the message gives the place of the first difference and both values found there.
    EXPECT_FALSE(d.differs) << d.pointer << ": file " << d.left << ", written " << d.right;
}

TEST_F(DodgeballContentKinds, AMatchScreenWithTwoHeartsIsRefused) {
    // Both hearts name objects that exist, so the length of the list is the only thing that can be
    // refused. A row has to have exactly three entries, with null for a missing heart.
    EXPECT_FALSE(AddScene(R"({"name": "Screen", "objects": [{"name": "Hud",
        "components": [{"kind": "GameplayWindow", "fields": {"playerLives": ["Hud/P0", "Hud/P1"]}}],
        "children": [{"name": "P0"}, {"name": "P1"}]}]})"));
    // The message leads from the file through a JSON pointer to the field, so a content author can
    // find the place without a debugger.
    EXPECT_TRUE(report.Contains(
        "scenes/Test.json: /objects/0/components/0/fields/playerLives: expected a list of 3 "
        "elements, each the path of an object in this file"))
        << Errors();
    // The count actually found is reported next to the three that were expected.
    EXPECT_TRUE(report.Contains("found 2 elements")) << Errors();
}

TEST_F(DodgeballContentKinds, AMistypedLevelFieldNamesTheNearestOne) {
    // EnemyAccuracey has one letter too many. An unknown field must refuse the table, since
    // skipping it would leave the row on its default accuracy without a word.
    EXPECT_FALSE(Add(FileKind::DataAsset, "assets/Levels.json", R"({"kind": "LevelsData",
        "name": "DodgeLevels", "fields": {"levels": [{"EnemyAccuracey": {"constantValue": 1}}]}})"));
    // The pointer includes the row's index, 0, so that the right row can be found in a long table.
    EXPECT_TRUE(report.Contains(
        R"(/fields/levels/0/EnemyAccuracey: LevelData has no field "EnemyAccuracey" (did you mean "EnemyAccuracy"?))"))
        << Errors();
}

}  // namespace
}  // namespace breakroom::game

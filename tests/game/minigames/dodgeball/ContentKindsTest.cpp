// The dodgeball's kinds as content names them: a level table, an enemy and its brain, a
// thrower, a ball and the bot read their fields from content, and the dodgeball's scripting kinds
// are known to content files.

#include "game/minigames/dodgeball/ArrowWorldPanel.h"
#include "game/minigames/dodgeball/ContentKinds.h"
#include "game/minigames/dodgeball/DodgeballBot.h"
#include "game/minigames/dodgeball/EnemyBrain.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/EnemyThrower.h"
#include "game/minigames/dodgeball/LevelsData.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/dodgeball/Throwable.h"
#include "game/scripting/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::game {
namespace {

using platform::content::FileKind;
using platform::content::testing::ContentTest;
using platform::engine::Vec2;

class DodgeballContentKinds : public ContentTest {
protected:
    DodgeballContentKinds() { RegisterDodgeballContentKinds(world); }
};

template <typename T>
T& On(platform::engine::World& world, const char* object) {
    platform::engine::SceneObject* o = world.FindObject(object);
    EXPECT_NE(o, nullptr) << object;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << object;
    return *c;
}

TEST_F(DodgeballContentKinds, ALevelTableAndASceneSetTheirFields) {
    ASSERT_TRUE(Add(FileKind::DataAsset, "assets/Levels.json", R"({"kind": "LevelsData",
        "name": "DodgeLevels", "fields": {"levels": [
          {"EnemyAccuracy": {"constantValue": 0.4}, "GrabImmediately": false},
          {"EnemyAccuracy": {"constantValue": 0.9}, "MaximumTimeHeld": {"constantValue": 2}}]}})"))
        << Errors();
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

    auto levels = world.resources.Load<LevelsData>("DodgeLevels");
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->levels.size(), 2u);
    EXPECT_EQ(levels->levels[0].EnemyAccuracy.Value(), 0.4f);
    EXPECT_FALSE(levels->levels[0].GrabImmediately);
    EXPECT_EQ(levels->levels[1].EnemyAccuracy.Value(), 0.9f);
    EXPECT_EQ(levels->levels[1].MaximumTimeHeld.Value(), 2);
    EXPECT_TRUE(levels->levels[1].GrabImmediately);

    auto& ball = On<Throwable>(world, "Ball");
    EXPECT_EQ(ball.stimulatorActiveTime, 0.75f);
    EXPECT_EQ(ball.minimumCollisionMagnitude.Value(), 3);
    auto& brain = On<EnemyBrain>(world, "Enemy");
    EXPECT_EQ(brain.throwTimerRange, (Vec2{1, 2}));
    auto& enemy = On<EnemyCompetitor>(world, "Enemy");
    EXPECT_EQ(enemy.brain.Get(), &brain);
    EXPECT_EQ(enemy.maxHealth.Value(), 5);
    EXPECT_EQ(enemy.teleportCooldownTime.Value(), 2.5f);
    auto& thrower = On<PlayerArrowThrower>(world, "Player");
    EXPECT_EQ(thrower.targetThrowable.Get(), &ball);
    EXPECT_FALSE(thrower.useUIOnly);
    EXPECT_EQ(thrower.arrowFillEaseType, platform::tween::Ease::OutBack);
    EXPECT_EQ(thrower.screenDepth.distance, 4);
    auto& bot = On<DodgeballBot>(world, "Bot");
    EXPECT_EQ(bot.skill, 0.4f);
    EXPECT_EQ(bot.pointerId, 2);
    EXPECT_EQ(bot.reactionSeconds, (Vec2{0.5f, 0.1f}));
}

TEST_F(DodgeballContentKinds, AMistypedLevelFieldNamesTheNearestOne) {
    EXPECT_FALSE(Add(FileKind::DataAsset, "assets/Levels.json", R"({"kind": "LevelsData",
        "name": "DodgeLevels", "fields": {"levels": [{"EnemyAccuracey": {"constantValue": 1}}]}})"));
    EXPECT_TRUE(report.Contains(
        R"(/fields/levels/0/EnemyAccuracey: LevelData has no field "EnemyAccuracey" (did you mean "EnemyAccuracy"?))"))
        << Errors();
}

}  // namespace
}  // namespace breakroom::game

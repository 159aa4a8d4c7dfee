// The whole-game autoplay through the real flow: the menu's Play, the level's minigame with the
// bot registered for it, the result, the menu again; what it stores carries to the next run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "game/flow/GameManager.h"
#include "game/flow/MinigameBots.h"
#include "game/flow/SimpleMinigame.h"
#include "game/minigames/papertoss/PaperTossGame.h"

namespace breakroom::app {
namespace {

namespace fs = std::filesystem;

struct AutoplayTest : ::testing::Test {
    fs::path dataDir = fs::temp_directory_path() /
                       ("breakroom-autoplay-test-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    CommonOptions common;

    void SetUp() override {
        fs::remove_all(dataDir);
        common.dataDir = dataDir.string();
        common.seed = 3;
    }
    void TearDown() override { fs::remove_all(dataDir); }

    std::unique_ptr<Autoplay> Make() {
        auto a = Autoplay::Create(common, AutoplaySettings{});
        EXPECT_TRUE(a) << (a ? "" : a.ErrorMessage());
        return a ? std::move(*a) : nullptr;
    }
    AutoplayLevel Play(Autoplay& a) {
        auto level = a.PlayLevel();
        EXPECT_TRUE(level) << (level ? "" : level.ErrorMessage());
        return level ? *level : AutoplayLevel{};
    }
};

TEST_F(AutoplayTest, AMinigameWithoutABotIsSkippedAndNeverCounts) {
    auto a = Make();
    ASSERT_TRUE(a);
    // Level 2 is the staple stack's, here without its bot.
    game::MinigameBots::Of(a->world()).RemoveMinigameBot("Staple Stack");
    game::LevelsManager::SetCurrentLevel(2);
    const AutoplayLevel level = Play(*a);
    EXPECT_EQ(level.minigame, "Staple Stack");
    EXPECT_EQ(level.outcome, LevelOutcome::Skipped);
    EXPECT_EQ(level.levelAfter, 2);
    EXPECT_EQ(level.cashAfter, 1000);
    EXPECT_EQ(a->world().scenes().activeSceneName(), kMenuSceneName);
    // The next level starts from the menu as the first did.
    EXPECT_EQ(Play(*a).outcome, LevelOutcome::Skipped);
}

TEST_F(AutoplayTest, TheRegisteredBotPlaysItsMinigameAndTheScreenBotsEveryScene) {
    auto a = Make();
    ASSERT_TRUE(a);
    auto& bots = game::MinigameBots::Of(a->world());
    int minigameBots = 0;
    std::vector<std::string> screenScenes;
    // A stand-in bot that wins at once, added in the minigame's scene.
    bots.AddMinigameBot("Paper Toss",
                        [&](platform::engine::World& world, const game::BotSettings& s) {
                            ++minigameBots;
                            EXPECT_FLOAT_EQ(s.skill, 0.7f);
                            world.FindFirstObjectByType<game::SimpleMinigame>()->Win();
                            // The paper toss's own rules would decide the round again while
                            // the screens after the result are up; the stand-in's win is the
                            // only result.
                            if (auto* rules = world.FindFirstObjectByType<game::PaperTossGame>())
                                world.Destroy(*rules);
                        });
    bots.AddScreenBot("recorder", [&](platform::engine::World& world, const game::BotSettings&) {
        screenScenes.push_back(world.scenes().activeSceneName());
    });
    const AutoplayLevel level = Play(*a);
    EXPECT_EQ(minigameBots, 1);
    EXPECT_EQ(level.outcome, LevelOutcome::Won);
    EXPECT_EQ(level.levelAfter, 1);
    EXPECT_EQ(level.cashAfter, 1000 + 50 + 160)
        << "the paper toss pays 50 and the reward screen the salary of level 1 (110 + 50)";
    EXPECT_EQ(screenScenes, (std::vector<std::string>{"PaperToss", "Menu"}));
}

TEST_F(AutoplayTest, DodgeballIsPlayedByItsBotAndTheNextRunGoesOn) {
    {
        auto a = Make();
        ASSERT_TRUE(a);
        game::LevelsManager::SetCurrentLevel(4);
        const AutoplayLevel level = Play(*a);
        EXPECT_EQ(level.minigame, "Dodgeball");
        ASSERT_TRUE(level.outcome == LevelOutcome::Won || level.outcome == LevelOutcome::Lost)
            << ToString(level.outcome);
        EXPECT_GT(level.seconds, 1.0f);
        EXPECT_EQ(level.levelAfter, level.outcome == LevelOutcome::Won ? 5 : 4);
    }
    // The level counter and the cash were stored: a second run starts from them.
    auto a = Make();
    ASSERT_TRUE(a);
    EXPECT_GE(a->Level(), 4);
}

}  // namespace
}  // namespace breakroom::app

// A level played end to end on the real content: the menu's Play button composes a level from
// the catalogue "Mini Games Data", the minigame's scene loads behind the fade with its
// template, the minigame reports its result, a win raises the level and pays cash, and the
// catalogue brings the menu back.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/GameWorld.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/SalaryManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MiniGamesData.h"
#include "game/flow/MinigameBots.h"
#include "game/flow/SimpleMinigame.h"
#include "game/ui/leaderboard/LeaderboardBot.h"
#include "game/ui/popup/GamePopups.h"
#include "game/ui/screens/ScreenBot.h"
#include "platform/ads/Ads.h"
#include "platform/engine/World.h"
#include "platform/store/Settings.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using namespace platform;
namespace fs = std::filesystem;

struct LevelFlow : testing::GameWorldTest {
    // The menu's own popups (the welcome, the unlocks) would cover Play; they have their own
    // tests, so here they count as met already.
    void SetUp() override {
        testing::GameWorldTest::SetUp();
        // Adverts have tests of their own; without a network no ad covers Play and the reward
        // screen offers no 3X claim.
        ads::Ads::Of(*world).SetMode(ads::AdsMode::Off);
        game::GamePopups::CountAllAsShown(*world);
    }
    std::int32_t Money() {
        auto* cash = game::CurrencyController::Instance();
        return cash ? cash->CurrentMoney() : -1;
    }
};

TEST_F(LevelFlow, PlayRunsEachUnlockedMinigameAndReturnsToTheMenu) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    ASSERT_NE(game::MiniGamesData::Instance(), nullptr);
    EXPECT_EQ(game::GameManager::GameLoopStarted(), true) << "the menu starts the game loop";

    // Level 0 unlocks the paper toss, level 1 plays it again, level 2 unlocks the staple stack;
    // each pays its own.
    struct Round {
        const char* scene;
        const char* templateRoot;
        std::int32_t pay;
        const char* bot;
    };
    for (const Round& round : {Round{"PaperToss", "PaperTossLevel", 50, "Paper Toss"},
                               Round{"PaperToss", "PaperTossLevel", 50, "Paper Toss"},
                               Round{"StapleStack", "StapleStackLevel", 30, "Staple Stack"}}) {
        SCOPED_TRACE(round.scene);
        const std::int32_t level = game::LevelsManager::CurrentLevel();
        const std::int32_t money = Money();

        ASSERT_TRUE(ClickMenuPlay(*world));
        ASSERT_TRUE(StepUntil([&] { return Scene() == round.scene; }));
        ASSERT_TRUE(StepUntil([&] { return world->FindObject(round.templateRoot) != nullptr; }))
            << "the minigame's template is instantiated once its scene has loaded";
        EXPECT_EQ(game::MiniGamesData::MiniGamesCount, 1);
        if (round.bot) {
            // A minigame that is really played gets its bot, as the autoplay gives it.
            const auto* add = game::MinigameBots::Of(*world).FindMinigameBot(round.bot);
            ASSERT_NE(add, nullptr);
            (*add)(*world, game::BotSettings{.skill = 1});
        }

        game::SimpleMinigame* minigame = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            minigame = world->FindFirstObjectByType<game::SimpleMinigame>();
            return minigame && minigame->resultReported();
        }));
        EXPECT_TRUE(minigame->lastResult());
        EXPECT_TRUE(game::GameManager::GamePlayEnded());
        EXPECT_EQ(game::LevelsManager::CurrentLevel(), level + 1);
        EXPECT_EQ(Money(), money + round.pay);
        const game::SalaryManager* salary = game::SalaryManager::Instance();
        ASSERT_NE(salary, nullptr) << "the reward screen is in the minigame's scene";
        // Paid in ten notes: the remainder of the division is not paid.
        const std::int32_t salaryPaid = salary->CurrentSalary() / 10 * 10;
        EXPECT_GT(salaryPaid, 0);

        // The end screen waits for its Continue, the reward screen for its Claim and, after a
        // win, the leaderboard for its Continue, which a player (here the screen bots) presses.
        game::ScreenBot::Attach(*world);
        game::LeaderboardBot::Attach(*world);
        ASSERT_TRUE(StepUntil([&] { return Scene() == kMenuSceneName; }));
        EXPECT_EQ(game::LevelsManager::CurrentLevel(), level + 1);
        world->Step(kFrame);
        EXPECT_EQ(Money(), money + round.pay + salaryPaid)
            << "the cash and the salary are stored across scenes";
    }
}

TEST_F(LevelFlow, TheFifthLevelIsTheDodgeballMatch) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    game::LevelsManager::SetCurrentLevel(4);
    ASSERT_TRUE(ClickMenuPlay(*world));
    ASSERT_TRUE(StepUntil([&] { return Scene() == "Dodgeball"; }));
}

TEST_F(LevelFlow, ClickingPlayWithoutAMenuSaysSo) {
    ASSERT_TRUE(world->scenes().LoadSceneNow("PaperToss"));
    engine::LogCapture log(world->log);
    EXPECT_FALSE(ClickMenuPlay(*world));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().message.find("no Play button"), std::string::npos);
}

}  // namespace
}  // namespace breakroom::app

namespace breakroom::app {
namespace {

TEST_F(LevelFlow, TheLevelAndTheCashSurviveARestart) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    game::LevelsManager::SetCurrentLevel(4);
    ASSERT_NE(game::CurrencyController::Instance(), nullptr);
    game::CurrencyController::Instance()->Add(77, false);
    const std::int32_t money = Money();

    game.world->Shutdown();
    game.world.reset();
    CommonOptions common;
    common.dataDir = dataDir.string();
    common.ads = "off";
    auto made = MakeGameWorld(common);
    ASSERT_TRUE(made) << made.ErrorMessage();
    game = std::move(*made);
    world = game.world.get();
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    EXPECT_EQ(game::LevelsManager::CurrentLevel(), 4);
    EXPECT_EQ(Money(), money);
}

}  // namespace
}  // namespace breakroom::app

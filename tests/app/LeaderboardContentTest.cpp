// The leaderboard on the real content: in the screens after a won level it comes before the
// menu, the player climbs past the window's rivals and the screen bot taps Continue; a lost
// level skips it; the rank is kept across a restart as the level counter is.

#include <gtest/gtest.h>

#include <string>

#include "app/GameWorld.h"
#include "game/flow/GameManager.h"
#include "game/flow/MiniGamesData.h"
#include "game/flow/MinigameBots.h"
#include "game/flow/SimpleMinigame.h"
#include "game/ui/leaderboard/LeaderboardBot.h"
#include "game/ui/leaderboard/ReorderableLeaderBoardItem.h"
#include "game/ui/leaderboard/WindowLeaderBoard.h"
#include "game/ui/popup/GamePopups.h"
#include "platform/engine/World.h"
#include "platform/store/Settings.h"
#include "platform/vscript/GlobalVariables.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using namespace platform;
using game::ReorderableLeaderBoardItem;

struct LeaderboardContent : testing::GameWorldTest {
    void SetUp() override {
        testing::GameWorldTest::SetUp();
        // The menu's own popups would cover Play; they count as met.
        game::GamePopups::CountAllAsShown(*world);
    }
    float Rank() {
        const float* n = vscript::GlobalVariables::Of(*world)
                             .Get(ReorderableLeaderBoardItem::kRankVariable)
                             .number();
        return n ? *n : -1;
    }
};

TEST_F(LeaderboardContent, AWonLevelClimbsTheLadderBeforeTheMenuAndALostOneDoesNot) {
    vscript::GlobalVariables::Of(*world).Set(ReorderableLeaderBoardItem::kRankVariable,
                                             vscript::Value(300.0f));
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        game::LevelsManager::SetCurrentLevel(0);  // the paper toss's level
        ASSERT_TRUE(ClickMenuPlay(*world));
        ASSERT_TRUE(StepUntil([&] { return world->FindObject("PaperTossLevel") != nullptr; }));
        game::MinigameBots::Of(*world).AddScreenBots(*world, {});
        game::SimpleMinigame* minigame = world->FindFirstObjectByType<game::SimpleMinigame>();
        ASSERT_NE(minigame, nullptr);
        const float rank = Rank();
        minigame->ReportResult(win);

        auto* window = world->FindFirstObjectByType<game::WindowLeaderBoard>();
        ASSERT_NE(window, nullptr) << "the minigame's screen holds the window";
        if (win) {
            ASSERT_TRUE(StepUntil([&] { return window->IsOpen(); }, 10))
                << "after the end screen and the reward";
            ASSERT_TRUE(StepUntil([&] { return window->HasLadderClimbConcluded(); }));
            EXPECT_EQ(Rank(), rank - static_cast<float>(window->numberOfCompetitors));
        }
        ASSERT_TRUE(StepUntil([&] { return Scene() == kMenuSceneName; }));
        if (!win) {
            EXPECT_EQ(Rank(), rank);
        }
        world->Step(kFrame);
    }
}

TEST_F(LeaderboardContent, TheRankSurvivesARestart) {
    vscript::GlobalVariables::Of(*world).Set(ReorderableLeaderBoardItem::kRankVariable,
                                             vscript::Value(4321.0f));
    game.world->Shutdown();
    game.world.reset();
    CommonOptions common;
    common.dataDir = dataDir.string();
    auto made = MakeGameWorld(common);
    ASSERT_TRUE(made) << made.ErrorMessage();
    game = std::move(*made);
    world = game.world.get();
    EXPECT_EQ(Rank(), 4321.0f);
}

}  // namespace
}  // namespace breakroom::app

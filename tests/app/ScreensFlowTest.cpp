// The game end to end through its screens: which screen follows each result, a restart in the
// middle of a level, and the autoplay's summary against what the game stored.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameWorld.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameManager.h"
#include "game/flow/MiniGamesData.h"
#include "game/flow/MinigameBots.h"
#include "game/flow/SimpleMinigame.h"
#include "game/ui/popup/GamePopups.h"
#include "game/ui/screens/GameScreens.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/store/Settings.h"
#include "platform/vscript/EventBus.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {

// Writes down each named event it hears, in order.
class EventRecorder : public platform::engine::Component {
public:
    std::string name;
    std::vector<std::string>* heard = nullptr;
    void Heard(platform::engine::SceneObject*) { heard->push_back(name); }
};

namespace {

using namespace platform;
namespace fs = std::filesystem;

// The named events of the screens after a result, in the order the loop raises them.
const std::vector<std::string> kLoopEvents = {
    "Level Won",        "Level Lost",         "End Screen Closed", "Reward Closed",
    "Show Leaderboard", "Leaderboard Closed", "Level Screens Done"};

struct ScreensFlow : testing::GameWorldTest {
    std::vector<std::string> heard;

    void SetUp() override {
        testing::GameWorldTest::SetUp();
        MarkMenuPopupsSeen(store::Settings::Of(*world));
    }
    static void MarkMenuPopupsSeen(store::SettingsStore& settings) {
        settings.SetInt(game::GamePopups::kWelcomeShownKey, 1);
        for (const char* name : {"Paper Toss", "Staple Stack", "Dodgeball", "Bomb"})
            settings.SetInt(std::string(game::GamePopups::kAnnouncedPrefix) + name, 1);
    }
    // From the menu's Play to the level's minigame in place, with the screen bots in its scene
    // and a recorder on every event of the loop.
    void PlayToMinigame() {
        ASSERT_TRUE(StepUntil([&] { return ClickMenuPlay(*world); }));
        ASSERT_TRUE(StepUntil([&] {
            return !world->scenes().HasPendingLoads() &&
                   world->FindFirstObjectByType<game::SimpleMinigame>() != nullptr;
        }));
        game::MinigameBots::Of(*world).AddScreenBots(*world, {});
        for (const std::string& e : kLoopEvents) {
            auto& r = world->CreateObject("Recorder " + e).AddComponent<EventRecorder>();
            r.name = e;
            r.heard = &heard;
            vscript::EventBus::Of(*world).Subscribe(
                e, vscript::EventBus::Subscriber::Bind<&EventRecorder::Heard>(r));
        }
    }
    std::int32_t Money() {
        auto* cash = game::CurrencyController::Instance();
        return cash ? cash->CurrentMoney() : -1;
    }
};

TEST_F(ScreensFlow, EachResultLeadsThroughItsScreensAndHome) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    struct Case {
        bool won;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {true,
         {"Level Won", "End Screen Closed", "Reward Closed", "Show Leaderboard",
          "Leaderboard Closed", "Level Screens Done"}},
        {false, {"Level Lost", "End Screen Closed", "Reward Closed", "Level Screens Done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        heard.clear();
        PlayToMinigame();
        if (HasFatalFailure())
            return;
        auto* minigame = world->FindFirstObjectByType<game::SimpleMinigame>();
        minigame->ReportResult(c.won);
        // The end screen comes up with the panel of the result, and waits for its Continue.
        auto* end = game::WindowManager::GetWindow<game::WindowEndGameplay>();
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(StepUntil([&] { return end->IsOpen(); }, 3));
        EXPECT_EQ(end->WinPanel.Get()->activeSelf(), c.won);
        EXPECT_EQ(end->LosePanel.Get()->activeSelf(), !c.won);
        EXPECT_EQ(heard, std::vector<std::string>{c.events.front()});
        // The screen bot presses through; the flow ends at the menu.
        ASSERT_TRUE(StepUntil([&] { return Scene() == kMenuSceneName; }));
        EXPECT_EQ(heard, c.events);
    }
}

TEST_F(ScreensFlow, ARestartInTheMiddleOfALevelKeepsWhatWasStored) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    const std::int32_t level = game::LevelsManager::CurrentLevel();
    const std::int32_t money = Money();
    PlayToMinigame();
    for (int i = 0; i < 60; ++i)
        world->Step(kFrame);
    // Quit during the play: nothing of it counted.
    const CommonOptions common{.dataDir = dataDir.string()};
    auto restart = [&] {
        game.world->Shutdown();
        game.world.reset();
        auto made = MakeGameWorld(common);
        ASSERT_TRUE(made) << made.ErrorMessage();
        game = std::move(*made);
        world = game.world.get();
        ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
        world->Step(kFrame);
    };
    restart();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(game::LevelsManager::CurrentLevel(), level);
    EXPECT_EQ(Money(), money);

    // Quit on the end screen after a win: the level and its pay were stored with the result.
    PlayToMinigame();
    if (HasFatalFailure())
        return;
    world->FindFirstObjectByType<game::SimpleMinigame>()->Win();
    const std::int32_t paid = Money();
    EXPECT_GT(paid, money);
    ASSERT_TRUE(StepUntil([&] {
        auto* end = game::WindowManager::GetWindow<game::WindowEndGameplay>();
        return end && end->IsOpen();
    }));
    restart();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Scene(), kMenuSceneName) << "a start always lands on the home screen";
    EXPECT_EQ(game::LevelsManager::CurrentLevel(), level + 1);
    EXPECT_EQ(Money(), paid);
}

TEST(ScreensFlowSummary, TheSummaryMatchesWhatTheGameStored) {
    const fs::path dir =
        fs::temp_directory_path() / ("breakroom-screens-summary-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    CommonOptions common{.dataDir = dir.string(), .seed = 4};
    std::int32_t level = 0, cash = 0;
    AutoplayTally tally;
    {
        auto made = Autoplay::Create(common, AutoplaySettings{});
        ASSERT_TRUE(made) << made.ErrorMessage();
        Autoplay& a = **made;
        const std::int32_t start = a.Cash();
        int won = 0;
        for (int i = 0; i < 6; ++i) {
            auto played = a.PlayLevel();
            ASSERT_TRUE(played) << played.ErrorMessage();
            won += played->outcome == LevelOutcome::Won;
        }
        level = a.Level();
        cash = a.Cash();
        tally = a.tally();
        EXPECT_EQ(level, won) << "every win raised the level once, from 0";
        EXPECT_EQ(cash - start, tally.cashEarned - tally.cashSpent);
        EXPECT_GT(tally.cashEarned, 0);
        EXPECT_GE(tally.popups, 1) << "the welcome at least";
        EXPECT_EQ(tally.errors, 0);
        EXPECT_EQ(tally.warnings, 0);
    }
    // What a new start reads from the stored settings.
    auto made = MakeGameWorld(common);
    ASSERT_TRUE(made) << made.ErrorMessage();
    auto& settings = store::Settings::Of(*made->world);
    EXPECT_EQ(settings.GetInt(std::string(game::CurrencyController::kMoneyKey), -1), cash);
    EXPECT_EQ(static_cast<std::int32_t>(settings.GetFloat(
                  std::string(kSavedGlobalPrefix) + game::LevelsManager::kCurrentLevelVariable)),
              level);
    made->world->Shutdown();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace breakroom::app

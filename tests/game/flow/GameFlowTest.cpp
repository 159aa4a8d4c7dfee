/*
 * Checks how a play is won or lost, how the level counter is kept and how the next minigame is
 * picked and spawned. The counter is the global variable "CurrentLevel", stored as a float, so
 * tests can set it directly and read it back through LevelsManager. Flow supplies the managers and
 * records result events; Catalogue extends it with scenes and a list of minigames, and records
 * each scene built. Scene changes take time, so those tests call RunFades before looking at the
 * loads. The last tests drive minigames and spawners through the event bus.
 */
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/flow/MiniGamesData.h"
#include "game/flow/MinigameManager.h"
#include "game/flow/SimpleMinigame.h"
#include "platform/vscript/EventBus.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
using platform::vscript::EventBus;
using platform::vscript::GlobalVariables;
using platform::vscript::Value;
using platform::vscript::VariableReference;

// Both managers sit on one object, so keeping that object across scenes keeps them together.
struct Flow : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    GameManager& game = world.CreateObject("Game").AddComponent<GameManager>();
    LevelsManager& levels = game.gameObject().AddComponent<LevelsManager>();
    std::vector<std::string> events;

    // Each event is stored with the level read while the event fires, which shows whether the
    // counter was raised before or after listeners were told.
    void SetUp() override {
        for (auto [ev, name] :
             {std::pair{&game.OnPlayerWon, "won"}, std::pair{&game.OnPlayerLose, "lost"}}) {
            ev->Add([this, name = std::string(name)] {
                events.push_back(name + "@" + std::to_string(LevelsManager::CurrentLevel()));
            });
        }
    }
    // Writes the variable directly, past LevelsManager, so tests can store fractions, infinities
    // and NaN.
    void Level(float v) { GlobalVariables::Of(world).Set("CurrentLevel", Value(v)); }
};

// Both start calls open a new play, and a play accepts one result. The first win raises the level
// from 0 to 1 and the repeated one is ignored.
TEST_F(Flow, OnlyTheFirstResultOfAPlayCounts) {
    game.StarGamePlay();
    game.PlayerWon(true);
    game.PlayerWon(true);
    EXPECT_EQ(events, std::vector<std::string>{"won@1"}) << "the level rises before the won event";

    game.StartGameLoop();
    // This call uses up the play's result without raising the level, so the win that follows is
    // ignored and the level stays at 1.
    game.PlayerWon(false);
    game.PlayerWon(true);
    EXPECT_EQ(LevelsManager::CurrentLevel(), 1);

    game.StarGamePlay();
    // Ending the play does not count as a result, so the win after it is still accepted and raises
    // the level to 2.
    game.EndGamePlay();
    game.PlayerWon(true);
    EXPECT_EQ(LevelsManager::CurrentLevel(), 2) << "EndGamePlay sets no flag";
    EXPECT_TRUE(GameManager::GamePlayEnded());
}

// The win arrives before a frame has been stepped. The component's first frames must not discard
// it, or the second Win would be accepted and raise the level again.
TEST_F(Flow, AResultBeforeTheMinigamesFirstFrameStands) {
    SimpleMinigame& minigame = world.CreateObject("Minigame").AddComponent<SimpleMinigame>();
    minigame.nextGameDelay = -1;
    minigame.Win();
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_TRUE(minigame.resultReported());
    minigame.Win();
    EXPECT_EQ(events, std::vector<std::string>{"won@1"});
    EXPECT_EQ(LevelsManager::CurrentLevel(), 1);
}

TEST_F(Flow, TheLevelCounterRoundsHalvesToEven) {
    Level(2.5f);
    EXPECT_EQ(LevelsManager::CurrentLevel(), 2);
    Level(3.5f);
    EXPECT_EQ(LevelsManager::CurrentLevel(), 4);
    // A missing variable reads as level 0.
    GlobalVariables::Of(world).Remove("CurrentLevel");
    EXPECT_EQ(LevelsManager::CurrentLevel(), 0);
}

// The largest int32, 2147483647, has no exact float and is stored as 2147483648, which no longer
// fits an int32. Reads must therefore clamp before converting, since C++ leaves an out-of-range
// conversion undefined. Raising the level at the limit must not wrap either.
TEST_F(Flow, TheLevelCounterSaturatesAtTheLargestLevel) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    LevelsManager::SetCurrentLevel(kMax);
    EXPECT_EQ(LevelsManager::CurrentLevel(), kMax) << "held as the float 2^31";
    for (int i = 0; i < 2; ++i) {
        levels.IncreaseLevel();
        EXPECT_EQ(LevelsManager::CurrentLevel(), kMax);
    }
    Level(std::numeric_limits<float>::infinity());
    EXPECT_EQ(LevelsManager::CurrentLevel(), kMax);
    // Values below the range stop at the smallest int32, and NaN, which has no order to clamp by,
    // reads as 0.
    Level(-1e20f);
    EXPECT_EQ(LevelsManager::CurrentLevel(), std::numeric_limits<std::int32_t>::min());
    Level(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(LevelsManager::CurrentLevel(), 0);
}

// Both events fire in the first frame, start before after, and the second frame adds nothing.
TEST_F(Flow, StartAndAfterStartEvents) {
    std::vector<std::string> seen;
    game.OnStart.Add([&] { seen.push_back("start@" + std::to_string(world.time.frameCount())); });
    game.OnAfterStart.Add(
        [&] { seen.push_back("after@" + std::to_string(world.time.frameCount())); });
    world.StepFrames(2, 0.016f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start@1", "after@1"}));
}

// A catalogue with scenes that record their loads; templates mark the scene they land in.
struct Catalogue : Flow {
    MiniGamesData* data = nullptr;
    std::vector<std::string> loads;

    void SetUp() override {
        // The base set-up must still run, or the result events would not be recorded.
        Flow::SetUp();
        // The managers ride along from scene to scene, as a kept object would.
        world.scenes().DontDestroyOnLoad(game.gameObject());
        for (std::string n : {"Menu", "A", "B", "C", "D"}) {
            // The name is captured by value because the callback outlives this loop pass.
            // Recording it at build time makes loads the order in which scenes were really built.
            world.scenes().Register(n, {.build = [this, n](World& w, Scene&) {
                                        loads.push_back(n);
                                        w.CreateObject("Managers");
                                        return true;
                                    }});
            world.resources.Emplace<CodeTemplate>(n + "Game", [n](World& w, SceneObject* p) {
                return &w.CreateObject(n + " spawned", p);
            });
        }
        // The catalogue is registered under its own resource name, and its references point at
        // global variables that the tests read back by the same names.
        auto& d = world.resources.Emplace<MiniGamesData>(MiniGamesData::kResourceName);
        d.menuScene = "Menu";
        d.currentDataVersion = VariableReference::Global("DataVersion");
        d.currentGameToUnlockName = VariableReference::Global("UnlockName");
        d.currentGameToUnlockSprite = VariableReference::Global("UnlockSprite");
        d.currentGameToUnlockPercent = VariableReference::Global("UnlockPercent");
        d.previousGameToUnlockPercent = VariableReference::Global("PreviousPercent");
        d.allUnlocked = VariableReference::Global("AllUnlocked");
        GlobalVariables::Of(world).Set("DataVersion", Value("v1"));
        data = &d;
    }
    // The list's version must equal the DataVersion variable, as that is how the catalogue finds
    // the list to use.
    void List(std::vector<Data> list) {
        data->dataMultipleList = {DataList(std::move(list))},
        data->dataMultipleList[0].version = "v1";
    }
    // The tests only compare the pointer or the presence of a picture, so a template without a
    // build function will do.
    Resource* Picture(const std::string& n) {
        return &world.resources.Emplace<CodeTemplate>(n, nullptr);
    }
    // 90 frames at 1/60 are 1.5 seconds, enough for a scene change to finish.
    void RunFades() { world.StepFrames(90, 1.0f / 60); }
    // The variable must hold a number, because the result is dereferenced unchecked.
    float Global(const char* n) { return *GlobalVariables::Of(world).Get(n).number(); }
};

// The last value in a record is its level. At level 2 both b and c match, so either may be loaded,
// and the single game is followed by the menu.
TEST_F(Catalogue, OrderedLevelsPlayTheirOwnMinigamesThenEverythingUnlocked) {
    List({{"a", "A", {}, "AGame", 0},
          {"b", "B", {}, "BGame", 2},
          {"c", "C", {}, "CGame", 2},
          {"d", "D", {}, "", 5}});
    Level(2);
    data->StartNewLevel(1);
    RunFades();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0] == "B" || loads[0] == "C");
    EXPECT_NE(world.FindObject(loads[0] + " spawned"), nullptr)
        << "the template lands in the loaded scene";
    EXPECT_EQ(MiniGamesData::MiniGamesCount, 1);

    data->LoadNextGame();
    RunFades();
    EXPECT_EQ(loads.back(), "Menu");

    Level(1);  // nothing authored for level 1: straight back to the menu
    LogCapture logs(world.log);
    data->StartNewLevel(1);
    RunFades();
    EXPECT_EQ(MiniGamesData::MiniGamesCount, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "No scenes to load loading menu"));

    // Four records and level 4 switch from the games of one level to all unlocked ones. Five are
    // requested, but the count is 3.
    Level(4);  // at the list's size: everything unlocked
    data->StartNewLevel(5);
    EXPECT_EQ(MiniGamesData::MiniGamesCount, 3);
    // Drops the earlier loads. The three games and the menu are built by the RunFades calls below,
    // so the loop needs four passes but moves on only three times.
    loads.clear();
    for (int i = 0; i < 4; ++i) {
        RunFades();
        if (i < 3)
            data->LoadNextGame();
    }
    EXPECT_EQ(loads.size(), 4u);
    EXPECT_EQ(loads.back(), "Menu");
}

TEST_F(Catalogue, UnlockProgressIsPublished) {
    Resource* a = Picture("pa");
    Resource* b = Picture("pb");
    Resource* coins = Picture("coins");
    data->coinsRewardSprite = coins;
    List({{"a", "A", a, "", 3}, {"b", "B", b, "", 7}});
    // Level 5 lies between a at 3 and b at 7: progress is (5 - 3) / (7 - 3) = 0.5, and one level
    // earlier it was (4 - 3) / 4 = 0.25.
    Level(5);
    data->SetGameToUnlock();
    data->UpdateCurrentGameUnlockPercent();
    EXPECT_EQ(GlobalVariables::Of(world).Get("UnlockName").ToText(), "b");
    EXPECT_FLOAT_EQ(Global("UnlockPercent"), 0.5f);
    EXPECT_FLOAT_EQ(Global("PreviousPercent"), 0.25f);

    // Past the last record nothing is left to unlock, so the coins picture and full progress are
    // published.
    Level(8);
    data->SetGameToUnlock();
    data->UpdateCurrentGameUnlockPercent();
    EXPECT_EQ(GlobalVariables::Of(world).Get("UnlockSprite").asset(), coins);
    EXPECT_FLOAT_EQ(Global("UnlockPercent"), 1.0f);
    EXPECT_EQ(GlobalVariables::Of(world).Get("AllUnlocked"), Value(true));

    Level(0);  // nothing unlocked: the last unlocked comes from position 0
    data->SetGameToUnlock();
    data->UpdateCurrentGameUnlockPercent();
    EXPECT_EQ(GlobalVariables::Of(world).Get("UnlockName").ToText(), "a");
    EXPECT_EQ(GlobalVariables::Of(world).Get("AllUnlocked"), Value(true))
        << "next and last are the same record";
}

// The records to unlock are chosen before the sort swaps their places. Had the choice been kept as
// list positions, the update would then read a where b was meant.
TEST_F(Catalogue, UnlockProgressKeepsItsMinigamesWhenALevelSortsTheList) {
    List({{"b", "B", Picture("pb"), "", 7}, {"a", "A", Picture("pa"), "", 3}});  // out of order
    Level(6);
    data->SetGameToUnlock();
    data->StartNewLevel(1);  // sorts the list in place
    data->UpdateCurrentGameUnlockPercent();
    EXPECT_EQ(GlobalVariables::Of(world).Get("UnlockName").ToText(), "b");
    EXPECT_FLOAT_EQ(Global("UnlockPercent"), 0.75f) << "3 of the 4 levels from a to b";
    // One level earlier the progress was (5 - 3) / (7 - 3) = 0.5.
    EXPECT_FLOAT_EQ(Global("PreviousPercent"), 0.5f);
    EXPECT_EQ(GlobalVariables::Of(world).Get("AllUnlocked"), Value(false));
}

TEST_F(Catalogue, LoadNextLevelFromTheGameManagerAndAnUnknownVersionIsReported) {
    List({{"a", "A", {}, "", 0}});
    game.LoadNextLevel();
    RunFades();
    EXPECT_EQ(loads, std::vector<std::string>{"A"});
    // No list carries this version, so the restart can only log an error naming it.
    GlobalVariables::Of(world).Set("DataVersion", Value("v9"));
    LogCapture logs(world.log);
    game.Restart();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "'v9'"));
}

// Counts the calls to each hook so that a test can tell a repeated event from a lost one.
class CountingGame : public MinigameManager {
public:
    int started = 0, ended = 0, progress = 0, initialized = 0;
    void ProgressChanged(SceneObject*) override { ++progress; }
    void GameStarted() override { ++started; }
    void GameEnded() override { ++ended; }
    void Initialize() override { ++initialized; }
};

// Event names match regardless of case, and a space equals a hyphen: "Start Game" hears
// "start-game" and "end-game" hears "END GAME".
TEST_F(Flow, MinigameManagerRoutesNamedEvents) {
    CodeTemplate tmpl([](World& w, SceneObject* p) {
        auto& o = w.CreateObject("Minigame", p);
        auto& m = o.AddComponent<CountingGame>();
        // The names are set inside the template so that they are in place before the component
        // wakes up and subscribes.
        m.startMiniGameEventName = "Start Game";
        m.endMiniGameEventName = "end-game";
        m.progressChangedEventName = "progress";
        m.onGameStartedEventName = {"started-a", "started-b"};
        return &o;
    });
    auto* m = world.Instantiate(tmpl)->GetComponent<CountingGame>();
    EventBus& bus = EventBus::Of(world);
    std::vector<std::string> rebroadcast;
    struct Listener {
        std::vector<std::string>* out;
        void A(SceneObject*) { out->push_back("a"); }
        void B(SceneObject*) { out->push_back("b"); }
    } listener{&rebroadcast};
    bus.Subscribe("started-a", EventBus::Subscriber::Bind<&Listener::A>(listener));
    bus.Subscribe("started-b", EventBus::Subscriber::Bind<&Listener::B>(listener));

    // Repeated events are not filtered: two starts count twice, and each sends out both names in
    // list order, giving a, b, a, b. Initialize still runs only once.
    bus.Dispatch("start-game", nullptr);
    bus.Dispatch("start-game", nullptr);
    bus.Dispatch("END GAME", nullptr);
    bus.Dispatch("end-game", nullptr);
    bus.Dispatch("progress", nullptr);
    EXPECT_EQ(m->initialized, 1);
    EXPECT_EQ(m->started, 2);
    EXPECT_EQ(m->ended, 2);
    EXPECT_EQ(m->progress, 1);
    EXPECT_EQ(rebroadcast, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_TRUE(m->gameEnded());

    // The step lets the destruction take effect; after it the bus must hold no subscriber that
    // points at the dead component.
    world.Destroy(m->gameObject());
    world.Step(0.016f);
    EXPECT_EQ(bus.SubscriberCount("start-game"), 0u);
}

// Each event uses the next template and wraps at the end. Four events visit entries 0, 1, 2 and 0;
// the empty entry spawns nothing but still takes its turn, so 3 objects appear.
TEST_F(Flow, SpawnerCyclesThroughItsTemplatesAndLeavesTheBusWithItsObject) {
    world.resources.Emplace<CodeTemplate>(
        "Wave", [](World& w, SceneObject* p) { return &w.CreateObject("Wave", p); });
    CodeTemplate tmpl([](World& w, SceneObject* p) {
        auto& o = w.CreateObject("Spawner", p);
        auto& s = o.AddComponent<MinigameSpawner>();
        s.miniGames.push_back(
            {.templates = {{.templateName = "Wave"}, {}, {.templateName = "Wave"}},
             .spawnEventName = "next-wave"});
        return &o;
    });
    SceneObject* spawner = world.Instantiate(tmpl);
    EventBus& bus = EventBus::Of(world);
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        // Counting the world's objects around the dispatch measures what this one event spawned.
        std::size_t before = world.ObjectCount();
        bus.Dispatch("next-wave", nullptr);
        count += static_cast<int>(world.ObjectCount() - before);
    }
    EXPECT_EQ(count, 3) << "entries 0, 1 (empty), 2, 0";
    world.Destroy(*spawner);
    world.Step(0.016f);
    EXPECT_EQ(bus.SubscriberCount("next-wave"), 0u);
}

}  // namespace
}  // namespace breakroom::game

/*
 * Follows the salary from its sources to the player's balance. SalaryManager sums the WeekSalary
 * of sources looked up by name and publishes the result in a global variable. The cash screen
 * reads that variable, counts it up on a label and pays it out in notes that fly to a counter.
 * WindowMonetaryReward runs its actions before it refreshes that screen, and SalaryPayday decides
 * at which level the window opens. The tests advance time with fixed frames, so frame counts stand
 * for exact durations.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/CurrencyController.h"
#include "game/economy/SalaryManager.h"
#include "game/economy/SalarySources.h"
#include "game/economy/salary/SalaryPayday.h"
#include "game/economy/salary/WeeklySalaryCashUIController.h"
#include "game/economy/salary/WindowMonetaryReward.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Utility.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/store/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/vscript/ActionList.h"
#include "platform/vscript/EventBus.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
namespace vs = platform::vscript;

// Sixty of these steps make one second, which is how the frame counts in the tests below are to be
// read.
constexpr float kFrame = 1.0f / 60;

void SetGlobal(World& world, const char* name, vs::Value v) {
    vs::GlobalVariables::Of(world).Set(name, std::move(v));
}

// A source registered by name for the sum, with a salary the test sets.
struct FixedSource {
    // Static, so it outlasts a single test. The test points it at a local object and must set it
    // back to null before that object goes out of scope.
    static inline FixedSource* instance = nullptr;
    static FixedSource* Instance() { return instance; }
    std::int32_t salary = 0;
};

struct Sources : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    SceneObject& managers = world.CreateObject("Managers");
    SalaryManager& salary = managers.AddComponent<SalaryManager>();

    void SetUp() override { RegisterSalarySources(); }
    // Registration takes no world, so the name would otherwise stay known to tests that run later.
    void TearDown() override { Utility::Unregister("FixedSource"); }
};

// The sum is kept between 0 and the 32-bit maximum as a whole. A source that is unknown, has no
// instance or is not in the scene counts as 0 and does not stop the others.
TEST_F(Sources, TheSalarySumsTheNamedSourcesAndAnUnknownNameAddsNothing) {
    FixedSource fixed{.salary = 40};
    FixedSource::instance = &fixed;
    // Lookup works on these two names: Instance gives the object, and WeekSalary is then read from
    // it. A source that lacks either one cannot take part in the sum.
    TypeRegistration<FixedSource>("FixedSource")
        .Static("Instance", [] { return FixedSource::Instance(); })
        .Property("WeekSalary", [](FixedSource& s) { return Value(s.salary); });
    SetGlobal(world, "CurrentLevel", 3);
    managers.AddComponent<DispatchData>();  // 100 + 10 x 3

    salary.unlockableDataNames = {"FixedSource", "NoSuchSource", "DispatchData", "RankingData"};
    EXPECT_EQ(salary.CurrentSalary(), 40 + 130) << "no RankingData in the scene: 0";
    fixed.salary = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(salary.CurrentSalary(), std::numeric_limits<std::int32_t>::max()) << "saturates";
    // -1000 + 130 is -870, so the total is clamped. The negative source does cancel the 130 of the
    // other one; it is not simply skipped.
    fixed.salary = -1000;
    EXPECT_EQ(salary.CurrentSalary(), 0) << "never below 0";
    FixedSource::instance = nullptr;
    EXPECT_EQ(salary.CurrentSalary(), 130) << "a source without its instance adds 0";

    // Publishes the sum in the variable that the cash screen reads, which is the only link between
    // the two.
    salary.PopulateMonetaryReward();
    EXPECT_EQ(*vs::GlobalVariables::Of(world).Get(SalaryManager::kSalaryVariable).number(), 130);
}

struct SourceCase {
    vs::Value level;
    vs::Value rank;  // none: unset
    std::int32_t dispatch, idle, ranking;
};

TEST_F(Sources, TheGamesSourcesGrowWithTheLevelAndTheRank) {
    managers.AddComponent<DispatchData>();
    managers.AddComponent<OfficeIdleData>();
    managers.AddComponent<RankingData>();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The rows fit three rules. Dispatch is 100 + 10 x level. Idle is 50 plus 25 for each full 7
    // levels, so level 20 still gives 100 and level 21 gives 125. Ranking is 1000 x (8000 - rank)
    // / 7999, rounded down, with rank limited to 1 to 8000: rank 6500 gives 187.5, hence 187.
    const SourceCase cases[] = {
        {0, {}, 100, 50, 0},          // a fresh player: no rank yet
        {-5, -1, 100, 50, 0},         // a level below 0 counts as 0; a negative rank is unset
        {6, 1, 160, 50, 1000},        // the top rank takes the whole bonus
        {7, 0, 170, 75, 1000},        // rank 0 counts as the top; a week of play raises idle
        {14, "6500", 240, 100, 187},  // 1000 x 1500 / 7999; a numeric text reads as its number
        {20, 8000, 300, 100, 0},      // the lowest paid rank and below earn no bonus
        {21, 9000, 310, 125, 0},     {2e9f, 1, kMax, kMax, 1000},  // saturate, never wrap
    };
    for (const SourceCase& c : cases) {
        // Both variables are written for each row, even when the rank is none, since the world is
        // shared and a rank from the previous row would otherwise stay.
        SetGlobal(world, "CurrentLevel", c.level);
        SetGlobal(world, RankingData::kRankVariable, c.rank);
        SCOPED_TRACE(testing::Message() << "level " << *c.level.number());
        EXPECT_EQ(ValueToInt(Utility::GetSingletonPropertyResult("DispatchData", "WeekSalary")),
                  c.dispatch);
        EXPECT_EQ(ValueToInt(Utility::GetSingletonPropertyResult("OfficeIdleData", "WeekSalary")),
                  c.idle);
        EXPECT_EQ(ValueToInt(Utility::GetSingletonPropertyResult("RankingData", "WeekSalary")),
                  c.ranking);
        // Added in 64 bits because the last row has two sources at the 32-bit maximum, and their
        // sum would overflow before the limit could be applied.
        EXPECT_EQ(salary.CurrentSalary(),
                  std::min<std::int64_t>(std::int64_t{c.dispatch} + c.idle + c.ranking,
                                         std::numeric_limits<std::int32_t>::max()));
    }
}

// Counts the named events it hears.
struct Listener : Component {
    int count = 0;
    void On(SceneObject*) { ++count; }
};

// The salary screen: a panel with ten icons, a counter to fly to, the cash balance.
struct Screen : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    // Declared after the world it listens to, so it is destroyed before that world's log.
    LogCapture log{world.log};
    CurrencyController& cash = world.CreateObject("Cash").AddComponent<CurrencyController>();
    SceneObject& canvas = world.CreateUIObject("Canvas");
    SceneObject& counter = world.CreateUIObject("Counter", &canvas);
    SceneObject* panel = nullptr;
    platform::ui::Text* label = nullptr;
    WeeklySalaryCashUIController* controller = nullptr;
    std::vector<std::int32_t> paid;  // each payment's amount
    std::int32_t balance = 0;
    int skipped = 0, completed = 0;

    void SetUp() override {
        canvas.rectTransform()->SetRootSize({1080, 1920});
        counter.rectTransform()->SetAnchoredPosition({-300, 800});
        cash.SetCurrentMoney(0);
        // The event carries the new balance and not the amount, so each payment is the difference
        // from the last known balance. That balance is kept from one Make to the next because the
        // controller's money is never reset between cases.
        cash.OnCurrencyChanged.Add([this](std::int32_t now) {
            paid.push_back(now - balance);
            balance = now;
        });
    }

    // A fresh screen showing `salary`.
    WeeklySalaryCashUIController& Make(float salary, int icons = 10) {
        SetGlobal(world, SalaryManager::kSalaryVariable, salary);
        panel = &world.CreateUIObject("Panel", &canvas);
        panel->rectTransform()->SetSizeDelta({800, 600});
        label = &panel->AddComponent<platform::ui::Text>();
        // Kept inactive while the icons, the target and the events are attached, so the controller
        // wakes fully wired and with the salary variable already set.
        panel->SetActive(false);
        auto& c = panel->AddComponent<WeeklySalaryCashUIController>();
        for (int i = 0; i < icons; ++i) {
            SceneObject& icon = world.CreateUIObject("Note", panel);
            icon.SetActive(false);
            c._cashIconList.emplace_back(&icon);
        }
        c._targetTransform = &counter;
        c._amountLabel = label;
        c.onMoneyDispatchLvlSkip.Add([this] { ++skipped; });
        c.onMoneyDispatchLvlComplete.Add([this] { ++completed; });
        panel->SetActive(true);
        controller = &c;
        // Whatever was recorded for the previous screen is dropped, so the counts belong to this
        // one.
        paid.clear();
        skipped = completed = 0;
        return c;
    }

    // Long enough for the count, every note and the end delay.
    void Finish() { world.StepFrames(60 * 6, kFrame); }
};

struct PayoutCase {
    float salary;
    std::int32_t multiplier;
    std::vector<std::int32_t> notes;  // what each arriving note pays
};

TEST_F(Screen, AClaimPaysEachNoteItsShareAndAlwaysEndsTheScreen) {
    // The number of notes is 10 / multiplier in whole notes, and each pays an equal whole share of
    // salary x multiplier. For 250 x 2 that is 5 notes of 500 / 5 = 100; for 100 x 3 it is 3 notes
    // of 300 / 3 = 100. At 11 the division leaves no note, so nothing is paid.
    const PayoutCase cases[] = {
        {250, 1, std::vector<std::int32_t>(10, 25)},
        {255, 1, std::vector<std::int32_t>(10, 25)},  // the remainder 5 is not paid
        {250, 2, std::vector<std::int32_t>(5, 100)},  // fewer, larger notes
        {100, 3, std::vector<std::int32_t>(3, 100)},
        {99.5f, 1, std::vector<std::int32_t>(10, 9)},  // the total is floored first: 99
        {250, 0, {}},                                  // no note is sent, nothing paid...
        {250, -2, {}},
        {250, 11, {}},  // more than the icons
    };
    for (const PayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.salary << " x " << c.multiplier);
        Make(c.salary).MoneyTweenText(c.multiplier);
        Finish();
        EXPECT_EQ(paid, c.notes);
        EXPECT_EQ(completed, 1) << "...and the screen still ends";
        // SetSkippableState is not called here, so the end is reported through the complete event
        // alone.
        EXPECT_EQ(skipped, 0);
        for (const auto& icon : controller->_cashIconList)
            EXPECT_FALSE(icon->activeSelf()) << "every note is hidden again";
        // The old panel is removed and a frame is run before the next case builds its own, so two
        // screens do not share one case.
        world.Destroy(*panel);
        world.Step(kFrame);
    }
}

TEST_F(Screen, NotesArriveAtTheCounterAndTheEndWaitsForTheLastOne) {
    auto& c = Make(250);
    // The delay is one second, or 60 frames. The checks near the end stand on either side of it:
    // 50 frames after the last payment is too early, and 70 is past it.
    c.closeDelay = 1;
    c.SetSkippableState(true);
    c.MoneyTweenText(1);
    world.StepFrames(60, kFrame);  // the count
    EXPECT_EQ(label->text, "250");
    EXPECT_TRUE(paid.empty());
    SceneObject& first = *c._cashIconList[0];
    world.StepFrames(30, kFrame);
    EXPECT_TRUE(first.activeSelf()) << "spread, not paid yet";
    EXPECT_TRUE(paid.empty());
    // Where the counter is in the panel's parent: the notes' end point.
    const Vec2 target = WeeklySalaryCashUIController::SwitchToRectTransform(counter, *panel);
    // The counter and the panel have the same parent, so the converted point must equal the
    // counter's own anchored position.
    EXPECT_NEAR(target.x, -300, 0.01f);
    EXPECT_NEAR(target.y, 800, 0.01f);
    int frames = 0;
    // Stops at the frame of the tenth payment, so the delay is measured from there. The frame
    // limit turns a note that never arrives into a failed check and not an endless loop.
    while (paid.size() < 10 && frames++ < 600)
        world.Step(kFrame);
    EXPECT_EQ(paid, std::vector<std::int32_t>(10, 25));
    world.StepFrames(50, kFrame);
    EXPECT_EQ(skipped, 0) << "closeDelay has not passed";
    world.StepFrames(20, kFrame);
    EXPECT_EQ(skipped, 1) << "shouldSkip picks the skip event";
    EXPECT_EQ(completed, 0);
}

TEST_F(Screen, TheCountUsesTheLanguageOfTheClaim) {
    auto owned = std::make_unique<LocalizationData>();
    owned->SetName(LocalizationData::kResourceName);
    // The first row names the languages of the columns, and {0} marks where the amount goes.
    ASSERT_TRUE(owned->UpdateLocalizationDictionary({
        {"Tags", "English (9)", "Spanish (10)"},
        {"reward.salary.format", "Salary: ${0}", "Sueldo: ${0}"},
    }));
    world.resources.Add(std::move(owned));
    auto& localization = world.CreateObject("Localization").AddComponent<LocalizationManager>();
    localization.LocalizationLanguage(LocalizationManager::enUS);

    auto& c = Make(0);
    // The key is set after Make has already activated the panel, so the label has to be filled
    // again by hand below.
    c._targetKey.tagId = "reward.salary.format";
    SetGlobal(world, SalaryManager::kSalaryVariable, 120.5f);
    c.InitializeRewardValues();
    EXPECT_EQ(label->text, "Salary: $120.5") << "opening shows the variable as it is";

    localization.LocalizationLanguage(LocalizationManager::esES);
    // The claim floors 120.5 to 120 before doubling, which gives 240 and not 241. The language was
    // switched after the label was first filled, so the count must look the text up again.
    c.MoneyTweenText(2);
    // Half of the one-second count, where the amount is still moving, so only the text around it
    // is checked. The later 31 frames take the count just past its end.
    world.StepFrames(30, kFrame);
    EXPECT_NE(label->text.find("Sueldo: $"), std::string::npos) << label->text;
    world.StepFrames(31, kFrame);
    EXPECT_EQ(label->text, "Sueldo: $240") << "counted from 120 to 120 x 2";
}

struct RecordsOrder : vs::Action {
    std::vector<std::string>* order = nullptr;
    platform::ui::Text* label = nullptr;
    // Stores the label as it reads at the moment the action runs, which is what makes the order
    // visible. Returning true lets the list go on to the next action.
    bool InstantExecute(SceneObject*, vs::ActionList&, int) override {
        order->push_back("actions ran with the label '" + label->text + "'");
        return true;
    }
};

TEST_F(Screen, TheRewardWindowRunsItsActionsFirstAndSaysClosedOnlyAfterBeingOpen) {
    Make(250);
    RegisterSalarySources();
    auto& salary = world.CreateObject("Salary").AddComponent<SalaryManager>();
    salary.unlockableDataNames = {"DispatchData"};
    // No level is set in this world, so the base pay of 400 is the whole salary.
    salary.gameObject().AddComponent<DispatchData>().basePay = 400;
    SceneObject& windowObject = world.CreateUIObject("Reward", &canvas);
    windowObject.AddComponent<platform::ui::CanvasGroup>();
    auto& window = windowObject.AddComponent<WindowMonetaryReward>();
    window.uIController = controller;
    window.onWindowClosed = "Reward Closed";
    std::vector<std::string> order;
    // The salary is published by the second action. The label must still say 'old' while the list
    // runs and show 400 afterwards, so the window has to refresh its controller after the actions
    // and not before.
    auto& record = window.windowOpenActions.Add<RecordsOrder>();
    record.order = &order;
    record.label = label;
    window.windowOpenActions.Add<ActionPopulateSalary>();
    auto& listener = world.CreateObject("Listener").AddComponent<Listener>();
    // The window spells the event "Reward Closed" and the subscription "reward-closed", and the
    // listener still hears it, so the bus treats the two spellings as one name.
    vs::EventBus::Of(world).Subscribe("reward-closed",
                                      vs::EventBus::Subscriber::Bind<&Listener::On>(listener));

    window.Close();  // hidden before it was ever open, as the window manager does
    EXPECT_EQ(listener.count, 0);
    label->text = "old";
    window.Open();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "actions ran with the label 'old'");
    EXPECT_EQ(label->text, "400") << "the salary the actions published";
    window.Close();
    window.Close();
    EXPECT_EQ(listener.count, 1) << "once per close of the open window";
    // CloseImmediate hides the window without the event and also marks it as no longer open, so
    // the Close that follows is silent as well.
    window.Open();
    window.CloseImmediate();
    window.Close();
    EXPECT_EQ(listener.count, 1);
}

TEST_F(Screen, ThePlacementActionNamesTheVideoOrIsLoggedAndTheListGoesOn) {
    Make(250);
    SceneObject& host = world.CreateObject("Host");
    auto& listener = host.AddComponent<Listener>();
    vs::ActionList actions;
    actions.Add<ActionWindowMonetaryRewardSetRVPlacement>().rewardedVideoPlacementName =
        "reward_x3";
    std::vector<std::string> order;
    auto& after = actions.Add<RecordsOrder>();
    after.order = &order;
    after.label = label;

    // The same list runs twice. With no window to find, the action logs the placement it could not
    // set and lets the next action run. Once a window and its manager exist, the placement reaches
    // the window.
    actions.Run(listener, nullptr);
    EXPECT_EQ(order.size(), 1u) << "no reward window: the list goes on";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the placement 'reward_x3' is not set"));

    SceneObject& windowObject = world.CreateUIObject("Reward", &canvas);
    windowObject.AddComponent<platform::ui::CanvasGroup>();
    auto& window = windowObject.AddComponent<WindowMonetaryReward>();
    SceneObject& managerObject = world.CreateObject("Windows");
    // Held inactive until its initial window is set, so the manager does not act on a default
    // before the test has chosen.
    managerObject.SetActive(false);
    managerObject.AddComponent<WindowManager>()._initialWindow = "";
    managerObject.SetActive(true);
    actions.Run(listener, nullptr);
    EXPECT_EQ(window.rewardedVideo(), "reward_x3");
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(Screen, APaydayFallsOncePerWeekOfLevelsAndIsKeptWhenTheScreenCloses) {
    Make(250);
    SceneObject& windowObject = world.CreateUIObject("Reward", &canvas);
    windowObject.AddComponent<platform::ui::CanvasGroup>();
    auto& window = windowObject.AddComponent<WindowMonetaryReward>();
    window.uIController = controller;
    window.onWindowClosed = "Reward Closed";
    SceneObject& managers = world.CreateObject("Managers");
    managers.SetActive(false);
    managers.AddComponent<WindowManager>()._initialWindow = "";
    auto& payday = managers.AddComponent<SalaryPayday>();
    managers.SetActive(true);

    struct Step {
        std::int32_t level;
        bool due;
    };
    // Paydays come at every seventh level and level 0 is not one. Asking does not use the payday
    // up, so IsDue can be called repeatedly.
    for (const Step& step : {Step{0, false}, Step{6, false}, Step{7, true}}) {
        LevelsManager::SetCurrentLevel(step.level);
        EXPECT_EQ(payday.IsDue(), step.due) << "level " << step.level;
    }
    world.Step(kFrame);  // Start: the payday opens the screen
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(payday.IsDue()) << "not paid until the screen has closed";
    // Closing is what marks the week as paid, by storing level 7. If the game ends while the
    // screen is open, nothing has been stored and the payday is still due.
    window.Close();
    EXPECT_FALSE(payday.IsDue());
    EXPECT_EQ(platform::store::Settings::Of(world).GetInt(SalaryPayday::kPaidLevelKey), 7);
    // With 7 stored, level 13 belongs to the week already paid, and 14 starts the next one.
    for (const Step& step : {Step{13, false}, Step{14, true}}) {
        LevelsManager::SetCurrentLevel(step.level);
        EXPECT_EQ(payday.IsDue(), step.due) << "level " << step.level;
    }
}

}  // namespace
}  // namespace breakroom::game

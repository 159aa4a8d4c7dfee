/*
 * Checks the cash balance from end to end: adding and spending, revenue and last-match totals,
 * coin bursts, scripted payments and storage on disk. Most tests drive one CurrencyController in a
 * fresh World and compare three things after each operation: the balance, the revenue and the
 * values passed to OnCurrencyChanged. That listener is what shows whether a refused operation
 * stayed silent. The storage tests add a Settings service before the controller, first to carry a
 * balance into a second World and then to make writes of the balance fail.
 */
#include "game/economy/CurrencyController.h"

#include <gtest/gtest.h>

#include "platform/store/Settings.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;

// The world is declared before the controller reference because members are initialised in order
// and the reference is bound to a component made in that world. The announced list holds each
// balance the controller reports, in order.
struct Cash : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    CurrencyController& cash = world.CreateObject("Currency").AddComponent<CurrencyController>();
    std::vector<std::int32_t> announced;

    void SetUp() override {
        cash.OnCurrencyChanged.Add([this](std::int32_t v) { announced.push_back(v); });
    }
    // Clears the list after setting the balance, so a later check on announced sees just the
    // operation under test and not this preparation.
    void SetBalance(std::int32_t v) {
        cash.SetCurrentMoney(v);
        announced.clear();
    }
};

TEST_F(Cash, AFreshInstallHasTheDefaultBalance) {
    EXPECT_EQ(cash.CurrentMoney(), 1000);
    EXPECT_EQ(cash.TotalRevenue(), 0);
    EXPECT_EQ(CurrencyController::Instance(), &cash);
}

struct AddCase {
    std::int32_t balance;
    std::int32_t cash;
    float multiplier;  // < 0: the flag form
    std::int32_t balanceAfter;
    std::int32_t revenueAfter;  // from 100
};

TEST_F(Cash, AddsWithMultipliersClampsAndSaturates) {
    // Traces of the less obvious rows: 3 x 2.5 and 5 x 1.5 are both 7.5 and give 8. 30 - 50 would
    // be -20, so the balance stops at 0 while revenue goes from 100 to 50. 2147483000 + 1000
    // passes the 32-bit maximum by 353, yet revenue still takes the full 1000. 16777217 is 2^24 +
    // 1, which a float cannot hold, so the flag form must not go through float.
    const AddCase cases[] = {
        {0, 10, 0.5f, 10, 110},  // a multiplier below 1 counts as 1
        {0, 3, 2.5f, 8, 108},    // 7.5 rounds up
        {0, 5, 1.5f, 8, 108},
        {30, -50, -1, 0, 50},                      // clamped at 0; revenue drops but not below 0
        {2147483000, 1000, -1, 2147483647, 1100},  // saturates instead of wrapping
        {0, 16777217, -1, 16777217, 16777317},     // exact past float precision
    };
    // Balance and revenue are both set again for each row, so no row depends on the one before it.
    for (const AddCase& c : cases) {
        SetBalance(c.balance);
        cash.SetTotalRevenue(100);
        if (c.multiplier < 0) {
            cash.Add(c.cash, false);
        } else {
            cash.Add(c.cash, c.multiplier);
        }
        EXPECT_EQ(cash.CurrentMoney(), c.balanceAfter) << c.balance << " + " << c.cash;
        EXPECT_EQ(cash.TotalRevenue(), c.revenueAfter) << c.balance << " + " << c.cash;
        // One announcement per Add, carrying the final balance after clamping or saturation, not
        // the requested one.
        EXPECT_EQ(announced, std::vector<std::int32_t>{c.balanceAfter});
    }
}

TEST_F(Cash, SubstractTakesOnlyWhatIsCovered) {
    SetBalance(40);
    cash.SetTotalRevenue(70);
    // One unit more than the balance is refused whole, with no partial payment and no event. The
    // exact balance is accepted and leaves 0. Spending does not lower revenue, so it stays at 70.
    EXPECT_FALSE(cash.Substract(41));
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(cash.Substract(40));
    EXPECT_EQ(cash.CurrentMoney(), 0);
    EXPECT_EQ(cash.TotalRevenue(), 70);
    EXPECT_EQ(announced, std::vector<std::int32_t>{0});
}

// The 20 comes before OnGameStarted and is left out. After it, 5 x 2 = 10 is counted, and spending
// 3 does not reduce the total, so the figure is money earned in the match and not the net change.
TEST_F(Cash, LastMatchMoneyCountsFromTheGameStart) {
    cash.Add(20, false);
    cash.OnGameStarted();
    cash.Add(5, 2.0f);
    cash.Substract(3);
    EXPECT_EQ(cash.LastMatchMoney, 10);
}

// At the default of 100 a coin, 250 gives 2 whole coins and 99 gives none. 5000 would be 50 coins
// but is capped at 15. A coin value of 0 yields 0 coins, so the division by it must be guarded.
TEST_F(Cash, VisualCoins) {
    EXPECT_EQ(cash.GetVisualCoinsQty(250), 2);
    EXPECT_EQ(cash.GetVisualCoinsQty(5000), 15);
    EXPECT_EQ(cash.GetVisualCoinsQty(99), 0);
    cash.visualCoinValue = 0;
    EXPECT_EQ(cash.GetVisualCoinsQty(5000), 0);
    EXPECT_EQ(CurrencyController::GetCoinsFromSize(59), 2);
}

TEST(CashStore, TheBalanceSurvivesARestart) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("breakroom-cash-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would hold a stored balance, and the
    // first run would then not start from 1000.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The world lives inside the loop body, so the first one is destroyed before the second opens
    // the same folder. The second run can know 1000 + 234 = 1234 only from disk.
    for (int run = 0; run < 2; ++run) {
        World world{WorldDesc{.consoleLog = false}};
        // The store is in place before the controller is created, because the second run expects
        // the saved balance with no explicit load call.
        world.EmplaceService<platform::store::Settings>(dir);
        auto& c = world.CreateObject("Currency").AddComponent<CurrencyController>();
        if (run == 0) {
            c.Add(234, false);
        } else {
            EXPECT_EQ(c.CurrentMoney(), 1234);
            EXPECT_EQ(c.TotalRevenue(), 234);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace breakroom::game

#include "game/foundation/pools/ObjectPooler.h"
#include "platform/particles/ParticleSystem.h"

namespace breakroom::game {
namespace {

TEST_F(Cash, CoinBurstsComeFromThePoolThenTheCashIsAdded) {
    auto& tmpl = world.resources.Emplace<CodeTemplate>("Coins", [](World& w, SceneObject* parent) {
        auto& o = w.CreateObject("CoinsParticles", parent);
        o.AddComponent<platform::particles::ParticleSystem>();
        return &o;
    });
    auto& holder = world.CreateObject("Pooler");
    // The holder stays inactive until its item list is filled, so the pooler wakes with the
    // complete list.
    holder.SetActive(false);
    auto& pooler = holder.AddComponent<ObjectPooler>();
    pooler.itemsToPool.push_back(PoolItem{.itemName = "CoinsParticles",
                                          .objectToPool = &tmpl,
                                          .amountToPool = 1,
                                          .shouldExpand = true});
    holder.SetActive(true);
    SetBalance(0);

    cash.EmitCoins(Vec3{1, 2, 3}, 250);
    EXPECT_EQ(cash.CurrentMoney(), 250);
    EXPECT_EQ(announced, std::vector<std::int32_t>{250});
    // Finding one system, with a pool of one, shows that the burst used the pooled object and made
    // no second one.
    std::vector<platform::particles::ParticleSystem*> systems =
        world.FindObjectsByType<platform::particles::ParticleSystem>();
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0]->particleCount(), 2) << "250 at 100 a coin";
    EXPECT_EQ(systems[0]->transform().position(), (Vec3{1, 2, 3}));

    // The Vec2 overload asks for a different pool name than the Vec3 one. The pool is only
    // decoration: when it is absent an error is logged and the balance still goes from 250 to 300.
    LogCapture logs(world.log);
    cash.EmitCoins(Vec2{5, 5}, 50);  // no UI pool: reported, the cash still arrives
    EXPECT_EQ(cash.CurrentMoney(), 300);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "CoinsParticlesUI"));
}

}  // namespace
}  // namespace breakroom::game

#include "game/economy/CurrencyActions.h"
#include "platform/vscript/ActionList.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

TEST_F(Cash, ScriptedContentPaysAndMovesCash) {
    using platform::vscript::GlobalVariables;
    using platform::vscript::Value;
    using platform::vscript::VariableReference;
    SetBalance(100);
    platform::vscript::ActionList list;
    list.Add<ActionAddCurrency>().amount = 5;
    auto& displace = list.Add<ActionDisplaceCurrency>();
    displace.variable = VariableReference::Global("Salary");
    // The variable is floored before it is multiplied: 10.9 becomes 10, then 15. Flooring after
    // the multiplication would give 16.
    displace.multiplier = 1.5f;
    auto& take = list.Add<ActionDisplaceCurrency>();
    take.variable = VariableReference::Global("Salary");
    take.operand = Operand::Substract;
    GlobalVariables::Of(world).Set("Salary", Value(10.9f));
    EXPECT_TRUE(list.Run(cash, nullptr));
    EXPECT_EQ(cash.CurrentMoney(), 100 + 5 + 15 - 10)
        << "floor 10.9 = 10; x1.5 = 15; then 10 taken";

    // A text value has no number to pay. The balance was 110, the first action adds 5, and neither
    // displace action moves it after that.
    GlobalVariables::Of(world).Set("Salary", Value("lots"));
    LogCapture logs(world.log);
    list.Run(cash, nullptr);
    EXPECT_EQ(cash.CurrentMoney(), 115) << "the add ran, then the wrong type stopped the list";
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Salary"));
}

}  // namespace
}  // namespace breakroom::game

#include <sqlite3.h>

#include "tests/platform/store/TempFolder.h"

namespace breakroom::game {
namespace {

// Amounts that must never move the balance: a non-finite payout, a negative price.
TEST_F(Cash, RefusesAmountsThatWouldCorruptTheBalance) {
    using platform::vscript::GlobalVariables;
    using platform::vscript::Value;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Both ways in are tried with each value: as the scripted amount and as the multiplier of Add.
    // Negative infinity matters here, since a plain "below 1 counts as 1" rule would let it
    // through as a normal payment.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), kInf, -kInf}) {
        SetBalance(500);
        cash.SetTotalRevenue(70);
        platform::vscript::ActionList list;
        auto& pay = list.Add<ActionDisplaceCurrency>();
        pay.variable = platform::vscript::VariableReference::Global("Payout");
        GlobalVariables::Of(world).Set("Payout", Value(bad));
        LogCapture logs(world.log);
        // The refusal is reported in the log and not through the result of the list, so a bad
        // payout does not stop the script that holds it.
        EXPECT_TRUE(list.Run(cash, nullptr)) << bad << ": play goes on";
        EXPECT_FALSE(cash.Add(10, bad)) << bad << " as a multiplier";
        EXPECT_EQ(cash.CurrentMoney(), 500) << bad;
        EXPECT_EQ(cash.TotalRevenue(), 70) << bad;
        EXPECT_TRUE(announced.empty()) << bad;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "Payout")) << bad;
    }

    SetBalance(500);
    LogCapture logs(world.log);
    // Taking away -100 would raise the balance to 600, so a negative price is refused even though
    // the balance covers it.
    EXPECT_FALSE(cash.Substract(-100));
    EXPECT_EQ(cash.CurrentMoney(), 500);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "-100"));
}

// A settings store on disk whose "Money" row refuses every write, as a full or failing disk
// would: the SQL trigger makes each write of that key fail inside the store.
struct CashStoreFails : ::testing::Test {
    // Declared before the world so that it is destroyed after it: the store must let go of its
    // files before the folder goes.
    platform::store::testing::TempFolder dir;
    World world{WorldDesc{.consoleLog = false}};
    CurrencyController* cash = nullptr;
    std::vector<std::int32_t> announced;

    void SetUp() override {
        world.EmplaceService<platform::store::Settings>(dir.Path());
        cash = &world.CreateObject("Currency").AddComponent<CurrencyController>();
        // These writes must come before the trigger exists, as the first of them would otherwise
        // be refused too.
        ASSERT_TRUE(cash->SetCurrentMoney(300));
        ASSERT_TRUE(cash->SetTotalRevenue(40));
        sqlite3* db = nullptr;
        // A second connection to the database file the store already uses, so the fault sits in
        // the data and the controller runs its normal code.
        ASSERT_EQ(sqlite3_open((dir.Path() / "settings.db").c_str(), &db), SQLITE_OK);
        // Only the Money key is refused. Revenue could still be written, so an unchanged revenue
        // shows that the controller gives it up when the balance fails. A failure here is an
        // EXPECT and not an ASSERT, because an early return would skip the close below.
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE INSERT ON settings "
                               "WHEN NEW.key = 'Money' BEGIN SELECT RAISE(ABORT, 'disk'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
        // Added last, so the two balances set during preparation are not recorded.
        cash->OnCurrencyChanged.Add([this](std::int32_t v) { announced.push_back(v); });
    }
};

// Spending and both forms of Add must report failure and leave the values in memory as they were.
// Otherwise the player would see a balance that is gone after a restart.
TEST_F(CashStoreFails, AnOperationWhoseBalanceWasNotStoredDidNotHappen) {
    EXPECT_FALSE(cash->Substract(100)) << "a purchase that could not be stored";
    EXPECT_FALSE(cash->Add(50, false));
    EXPECT_FALSE(cash->Add(50, 2.0f));
    EXPECT_EQ(cash->CurrentMoney(), 300);
    EXPECT_EQ(cash->TotalRevenue(), 40) << "no revenue for a payout that was not stored";
    EXPECT_EQ(cash->LastMatchMoney, 0);
    EXPECT_TRUE(announced.empty());
}

}  // namespace
}  // namespace breakroom::game

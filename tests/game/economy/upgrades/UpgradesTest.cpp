/*
 * Checks how upgrades are priced, bought and stored, and how their amounts are shown. Most tests
 * build an Upgrades world, hand records to Start, then drive the manager by key and read back
 * price, level, cash and the recorded change events. A level lives in the settings store under the
 * record's key and both curves are read at that level, so a purchase moves price and amount
 * together. The last two tests need no manager: one loads records from JSON, the other formats a
 * row's text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "game/economy/CurrencyController.h"
#include "game/economy/upgrades/ContentKinds.h"
#include "game/economy/upgrades/UpgradeUIController.h"
#include "game/economy/upgrades/UpgradesData.h"
#include "game/economy/upgrades/UpgradesManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/store/Settings.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The default amount curve runs from 0 to 1, so with 10 levels the amount is level / 10: level 1
// gives 0.1.
UpgradeTypeData MakeUpgrade(std::string key, AnimationCurve price,
                            AnimationCurve amount = AnimationCurve::Linear(0, 0, 1, 1),
                            std::int32_t levels = 10) {
    UpgradeTypeData u;
    // Copied first, because the next line moves the string away.
    u.levelKey = key;
    u.name = std::move(key);
    u.upgradePriceCurve = std::move(price);
    u.amountCurve = std::move(amount);
    u.maxUpgradeLevels = levels;
    return u;
}

// A scene's upgrades: the cash balance, the data and the manager, in one world.
struct Upgrades {
    // Declared before the world so that it is destroyed after it: the manager in that world holds
    // a raw pointer to this data.
    std::unique_ptr<UpgradesData> data = std::make_unique<UpgradesData>();
    std::unique_ptr<World> world;
    CurrencyController* cash = nullptr;
    UpgradesManager* manager = nullptr;
    std::vector<std::tuple<std::string, float, std::int32_t>> upgraded;

    explicit Upgrades(const std::filesystem::path& folder = {}) {
        world = std::make_unique<World>(WorldDesc{.consoleLog = false});
        if (!folder.empty())
            world->EmplaceService<platform::store::Settings>(folder);
        cash = &world->CreateObject("Currency").AddComponent<CurrencyController>();
    }
    // The object stays inactive while the manager is added and given its data, so the manager does
    // not wake up without upgradesData. The listener is added last and captures this, so the
    // fixture must not be moved after Start.
    void Start(std::vector<UpgradeTypeData> list) {
        data->upgradeDataList = std::move(list);
        auto& o = world->CreateObject("Upgrades");
        o.SetActive(false);
        manager = &o.AddComponent<UpgradesManager>();
        manager->upgradesData = data.get();
        o.SetActive(true);
        manager->OnUpgraded.Add([this](std::string_view k, float a, std::int32_t l) {
            upgraded.emplace_back(std::string(k), a, l);
        });
    }
};

// Level 5 of 10 reads both curves at 0.5: the price is 0.5 * 400 = 200 and the amount is 2 + 0.5 *
// 2 = 3.
TEST(Upgrades, CurvesAreReadAtLevelOverTheNominalLevels) {
    Upgrades u;
    u.Start({MakeUpgrade("speed", AnimationCurve::Linear(0, 0, 1, 400),
                         AnimationCurve::Linear(0, 2, 1, 4))});
    // Writing the setting under the levelKey sets the level without a purchase; the manager sees
    // it although it has already started.
    platform::store::Settings::Of(*u.world).SetInt("speed", 5);
    EXPECT_FLOAT_EQ(u.manager->GetUpgradeAmount("speed"), 3.0f);  // at 0.5
    EXPECT_EQ(u.manager->GetUpgradePrice("speed"), 200);
    EXPECT_EQ(u.manager->GetUpgradeLevel("speed"), 5);
    // Unknown keys answer 0.
    EXPECT_EQ(u.manager->GetUpgradeValue("nope"), 0.0f);
    EXPECT_EQ(u.manager->GetUpgradePrice("nope"), 0);
}

TEST(Upgrades, PricesRoundHalvesToEvenWithinTheCashRange) {
    // The curves are constant, so each value is the raw price. A tie goes to the even neighbour, a
    // negative price becomes 0, and 3e9 lies above the int32 limit of 2147483647, so it stops at
    // kMax.
    const std::pair<float, std::int32_t> cases[] = {
        {2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2}, {-7.0f, 0}, {3e9f, kMax},
    };
    for (auto [curve, price] : cases) {
        Upgrades u;
        u.Start({MakeUpgrade("u", AnimationCurve::Constant(0, 1, curve))});
        EXPECT_EQ(u.manager->GetUpgradePrice("u"), price) << curve;
    }
    // Whole-number amounts round the same way.
    Upgrades u;
    UpgradeTypeData whole =
        MakeUpgrade("w", AnimationCurve::Constant(0, 1, 1), AnimationCurve::Constant(0, 1, 2.5f));
    whole.isInteger = true;
    u.Start({whole});
    EXPECT_EQ(u.manager->GetUpgradeAmount("w"), 2.0f);
}

TEST(Upgrades, APurchaseTakesThePriceAndRaisesTheLevel) {
    struct Case {
        std::int32_t money;
        bool bought;
        std::int32_t moneyAfter;
    };
    // The price at level 0 is 100: exact cash buys and leaves 0, while one short is refused and
    // leaves the cash untouched.
    const Case cases[] = {{100, true, 0}, {150, true, 50}, {99, false, 99}};
    for (const Case& c : cases) {
        Upgrades u;
        u.Start({MakeUpgrade("u", AnimationCurve::Linear(0, 100, 1, 1100))});
        u.cash->SetCurrentMoney(c.money);
        EXPECT_EQ(u.manager->TryPurchaseUpgrade("u"), c.bought) << c.money;
        EXPECT_EQ(u.cash->CurrentMoney(), c.moneyAfter);
        const std::int32_t level = c.bought ? 1 : 0;
        EXPECT_EQ(u.manager->GetUpgradeLevel("u"), level);
        // The change event follows a refused purchase too, with the values as they are.
        ASSERT_EQ(u.upgraded.size(), 1u);
        EXPECT_EQ(std::get<0>(u.upgraded[0]), "u");
        EXPECT_NEAR(std::get<1>(u.upgraded[0]), level / 10.0f, 1e-6);
        EXPECT_EQ(std::get<2>(u.upgraded[0]), level);
    }
}

TEST(Upgrades, APriceThatIsNotANumberRefusesThePurchase) {
    Upgrades u;
    // Made in code with no nominal levels: level / 0 has no value.
    u.Start({MakeUpgrade("broken", AnimationCurve::Constant(0, 1, 5), {}, 0)});
    // Attached before the purchase so that the error logged by it is captured.
    LogCapture log(u.world->log);
    EXPECT_FALSE(u.manager->TryPurchaseUpgrade("broken"));
    EXPECT_EQ(u.cash->CurrentMoney(), 1000);
    EXPECT_EQ(u.manager->GetUpgradeLevel("broken"), 0);
    // A NaN has no integer value, so the price query answers with the highest price instead.
    EXPECT_EQ(u.manager->GetUpgradePrice("broken"), kMax);
    EXPECT_FALSE(u.manager->NewUpgradeAvailable());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken'"));
}

// Lookup by key stops at the first record, priced 500, and the keyed view holds one entry. The
// availability check walks the whole list, so 200 in cash is enough for the second record at 100,
// and 99 is enough for neither.
TEST(Upgrades, DuplicateKeysReachTheFirstButAllAreWalked) {
    Upgrades u;
    u.Start({MakeUpgrade("a", AnimationCurve::Constant(0, 1, 500)),
             MakeUpgrade("a", AnimationCurve::Constant(0, 1, 100))});
    EXPECT_EQ(u.manager->GetUpgradePrice("a"), 500);
    EXPECT_EQ(u.data->GetUpgrades().size(), 1u);
    u.cash->SetCurrentMoney(200);
    EXPECT_TRUE(u.manager->NewUpgradeAvailable());
    u.cash->SetCurrentMoney(99);
    EXPECT_FALSE(u.manager->NewUpgradeAvailable());
}

TEST(Upgrades, LevelsSurviveARestart) {
    // The process id keeps parallel test runs out of each other's folder, and removing it first
    // clears what an aborted run left behind.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("breakroom-upgrades-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto list = [] {
        return std::vector{MakeUpgrade("u", AnimationCurve::Linear(0, 10, 1, 110))};
    };
    {
        // The inner scope destroys this world before the second one opens the same folder, so the
        // second can learn the level and the cash only from what was stored.
        Upgrades first(folder);
        first.Start(list());
        ASSERT_TRUE(first.manager->TryPurchaseUpgrade("u"));
    }
    {
        Upgrades second(folder);
        second.Start(list());
        EXPECT_EQ(second.manager->GetUpgradeLevel("u"), 1);
        // The price is 10 at level 0 and 20 at level 1, so the cash goes from 1000 to 990 and then
        // to 970.
        EXPECT_EQ(second.cash->CurrentMoney(), 990);
        ASSERT_TRUE(second.manager->TryPurchaseUpgrade("u"));  // at level 1's price, 20
        EXPECT_EQ(second.manager->GetUpgradeLevel("u"), 2);
        EXPECT_EQ(second.cash->CurrentMoney(), 970);
    }
    std::filesystem::remove_all(folder);
}

TEST(Upgrades, ContentWithoutNominalLevelsIsRefusedNamingTheUpgrade) {
    World world{WorldDesc{.consoleLog = false}};
    // The content kinds must be registered before the library can read a document of kind
    // UpgradesData.
    RegisterUpgradesContentKinds(world);
    platform::content::ContentLibrary library(world);
    platform::content::ContentReport report;
    const auto asset = platform::content::Json::parse(R"({
        "kind": "UpgradesData", "name": "Upgrades",
        "fields": {"upgradeDataList": [
            {"levelKey": "fine", "maxUpgradeLevels": 5},
            {"levelKey": "speed", "maxUpgradeLevels": 0}]}})");
    // One bad record refuses the whole document, and the report names that record's key but not
    // the valid one.
    EXPECT_FALSE(
        library.AddJson(platform::content::FileKind::DataAsset, "assets/U.json", asset, report));
    EXPECT_TRUE(report.Contains("\"speed\" has maxUpgradeLevels 0")) << report.Errors().size();
    EXPECT_FALSE(report.Contains("\"fine\""));
}

struct RowCase {
    float amount;
    bool invert;
    bool percent;
    float base;
    const char* text;
};

TEST(Upgrades, RowAmountsAlwaysShowADefinedText) {
    // Inverting 0.5 gives 1 / 0.5 = 2.00, and 1.2 against a base of 1 gives 120.00 percent.
    // Inverting 0 or dividing by a base of 0 has no finite result, so the text is a dash without
    // the suffix.
    const RowCase cases[] = {
        {1.5f, false, false, 1, "1.50x"},  {0.5f, true, false, 1, "2.00x"},
        {1.2f, false, true, 1, "120.00x"}, {0, true, false, 1, "-"},
        {2, false, true, 0, "-"},          {0, false, true, 0, "-"},
    };
    World world{WorldDesc{.consoleLog = false}};
    auto& row = world.CreateObject("Row").AddComponent<UpgradeUIController>();
    row.amountSubFix = "x";
    for (const RowCase& c : cases) {
        row.invertAmountValue = c.invert;
        row.showAsPercent = c.percent;
        row.basePercentValue = c.base;
        EXPECT_EQ(row.AmountText(c.amount), c.text) << c.amount << " " << c.base;
    }
    // The row is reused, so flags left by the last case are cleared first. The second argument
    // asks for a whole number, shown without decimals.
    row.showAsPercent = row.invertAmountValue = false;
    EXPECT_EQ(row.AmountText(4, true), "4x");
}

}  // namespace
}  // namespace breakroom::game

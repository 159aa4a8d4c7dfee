// The shop's upgrades on the real content, bought as a player buys them: a tap on the row's
// price in the menu's shop takes the price, raises the level, and the next time the minigame
// is played the value the upgrade drives there is the upgrade's amount. One case per upgrade.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/PlayTarget.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/SalarySources.h"
#include "game/economy/upgrades/UpgradesManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TimerController.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/papertoss/PaperTossGame.h"
#include "game/minigames/staplestack/StapleStackGame.h"
#include "game/ui/popup/GamePopups.h"
#include "platform/engine/World.h"
#include "platform/store/Settings.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using namespace platform;

struct UpgradeCase {
    const char* row;     // under the shop's Rows
    const char* key;     // the upgrade
    const char* target;  // where the value is driven: a minigame, or "menu"
    // The driven value, read in the loaded scene.
    std::function<float(engine::World&)> value;
};

void PrintTo(const UpgradeCase& c, std::ostream* os) {
    *os << c.key;
}

template <typename T>
T* First(engine::World& world) {
    T* found = world.FindFirstObjectByType<T>();
    EXPECT_NE(found, nullptr);
    return found;
}

struct ShopUpgrades : testing::GameWorldTest, ::testing::WithParamInterface<UpgradeCase> {
    void SetUp() override {
        testing::GameWorldTest::SetUp();
        game::GamePopups::CountAllAsShown(*world);  // nothing covers the shop
    }
    // Loads where the upgrade works and reads the value it drives.
    float Driven() {
        const UpgradeCase& c = GetParam();
        if (std::string(c.target) == "menu") {
            EXPECT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
        } else {
            auto target = FindPlayTarget(*world, c.target);
            EXPECT_TRUE(target) << target.ErrorMessage();
            EXPECT_TRUE(target && LoadPlayTarget(*world, *target));
        }
        world->StepFrames(2, kFrame);
        return c.value(*world);
    }
};

TEST_P(ShopUpgrades, BuyingALevelInTheShopChangesTheValueInTheGame) {
    const UpgradeCase& c = GetParam();
    auto& settings = store::Settings::Of(*world);
    const float before = Driven();

    settings.SetInt(std::string(game::CurrencyController::kMoneyKey), 10000);
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    ASSERT_TRUE(TapButtonWhenPressable("Shop"));
    const auto* manager = game::UpgradesManager::Instance();
    ASSERT_NE(manager, nullptr);
    const std::int32_t price = manager->GetUpgradePrice(c.key);
    ASSERT_TRUE(TapButtonWhenPressable(std::string("Shop Window/Panel/Rows/") + c.row + "/Buy"));
    EXPECT_EQ(settings.GetInt(c.key), 1) << "the row bought the first level";
    EXPECT_EQ(settings.GetInt(std::string(game::CurrencyController::kMoneyKey)), 10000 - price);
    const float amount = manager->GetUpgradeAmount(c.key);

    const float after = Driven();
    EXPECT_GT(after, before) << "the upgrade gives more of what it drives";
    EXPECT_FLOAT_EQ(after, amount) << "the value is the upgrade's amount at level 1";
}

INSTANTIATE_TEST_SUITE_P(
    Upgrades, ShopUpgrades,
    ::testing::Values(UpgradeCase{"Throw Power", "Upgrade/ThrowPower", "dodgeball",
                                  [](engine::World& w) {
                                      auto* t = First<game::PlayerArrowThrower>(w);
                                      return t ? t->maxThrowForce.Value() : 0.0f;
                                  }},
                      UpgradeCase{"Grace Time", "Upgrade/GraceTime", "dodgeball",
                                  [](engine::World& w) {
                                      auto* p = First<game::PlayerCompetitor>(w);
                                      return p ? p->hitGraceTime.Value() : 0.0f;
                                  }},
                      UpgradeCase{"Salary Raise", "Upgrade/SalaryRaise", "menu",
                                  [](engine::World& w) {
                                      auto* d = First<game::DispatchData>(w);
                                      return d ? static_cast<float>(d->basePay) : 0.0f;
                                  }},
                      UpgradeCase{"Paper Balls", "Upgrade/PaperBalls", "paper toss",
                                  [](engine::World& w) {
                                      auto* g = First<game::PaperTossGame>(w);
                                      return g ? static_cast<float>(g->balls) : 0.0f;
                                  }},
                      // The bomb's countdown runs the extra seconds: the level's own seconds and
                      // the extra ones make the time the countdown starts from.
                      UpgradeCase{"Longer Fuse", "Upgrade/LongerFuse", "bomb",
                                  [](engine::World& w) {
                                      auto* b = First<game::BombMinigame>(w);
                                      if (!b || !b->timer)
                                          return 0.0f;
                                      EXPECT_FLOAT_EQ(
                                          b->Seconds() - b->extraSeconds,
                                          b->levelSeconds[static_cast<std::size_t>(b->TuningIndex(
                                              game::LevelsManager::CurrentLevel()))]);
                                      EXPECT_FLOAT_EQ(b->timer->time, b->Seconds());
                                      return b->extraSeconds;
                                  }},
                      UpgradeCase{"Steady Stack", "Upgrade/SteadyStack", "staple stack",
                                  [](engine::World& w) {
                                      auto* g = First<game::StapleStackGame>(w);
                                      return g ? g->goodTolerance : 0.0f;
                                  }}),
    [](const ::testing::TestParamInfo<UpgradeCase>& info) {
        std::string name = info.param.row;
        std::erase(name, ' ');
        return name;
    });

}  // namespace
}  // namespace breakroom::app

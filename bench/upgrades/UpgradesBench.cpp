// One upgrade purchase with the shop open: the cash taken and stored, the level stored, and
// OnUpgraded reaching ten shop rows, of which the bought one redraws its amount, price and
// level. Main-thread time and the main thread's heap allocations per purchase.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/common/AllocCounter.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/upgrades/UpgradeUIController.h"
#include "game/economy/upgrades/UpgradesData.h"
#include "game/economy/upgrades/UpgradesManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace {

using namespace breakroom;
using platform::engine::AnimationCurve;

// Number of upgrades and of shop rows alike: row i shows upgrade i.
constexpr int kRows = 10;

void BM_UpgradePurchase(benchmark::State& state) {
    // Declared before the world because the manager keeps a pointer to it: locals are destroyed in
    // reverse order, so the world goes first.
    game::UpgradesData data;
    platform::engine::World world{platform::engine::WorldDesc{.consoleLog = false}};
    auto& cash = world.CreateObject("Cash").AddComponent<game::CurrencyController>();
    cash.SetCurrentMoney(2'000'000'000);
    for (int i = 0; i < kRows; ++i) {
        game::UpgradeTypeData u;
        u.levelKey = "Upgrade/" + std::to_string(i);
        u.amountCurve = AnimationCurve::Linear(0, 1, 1, 2);
        // Flat at 1, so the price does not climb with the level and the large balance set above
        // lasts through a long run of purchases.
        u.upgradePriceCurve = AnimationCurve::Constant(0, 1, 1);
        data.upgradeDataList.push_back(std::move(u));
    }
    auto& managerObject = world.CreateObject("Upgrades");
    // Inactive while the component is added, so that the manager has its data before its object
    // becomes active.
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<game::UpgradesManager>();
    manager.upgradesData = &data;
    managerObject.SetActive(true);
    for (int i = 0; i < kRows; ++i) {
        auto& row = world.CreateUIObject("Row " + std::to_string(i));
        // The same order as for the manager: the row gets its upgrade name and its three texts
        // first and is activated last.
        row.SetActive(false);
        auto& ui = row.AddComponent<game::UpgradeUIController>();
        ui.upgradeName = data.upgradeDataList[i].levelKey;
        ui.upgradeCurrentAmountText =
            &world.CreateUIObject("Amount", &row).AddComponent<platform::ui::Text>();
        ui.currentUpgradePriceText =
            &world.CreateUIObject("Price", &row).AddComponent<platform::ui::Text>();
        ui.currentLevelText =
            &world.CreateUIObject("Level", &row).AddComponent<platform::ui::Text>();
        row.SetActive(true);
    }
    // One frame runs here so that whatever the new objects do in their first frame stays out of
    // the timing.
    world.Step(1.0f / 60);

    // With ten rows this is "Upgrade/5", the key held by row 5 alone, so one row matches the
    // purchase and nine do not.
    const std::string key = data.upgradeDataList[kRows / 2].levelKey;
    manager.TryPurchaseUpgrade(key);  // first-use costs out of the figure
    std::size_t purchases = 0;
    // Taken after the untimed purchase, so the setup's allocations and that purchase's are left
    // out of the difference.
    const std::size_t before = bench::ThreadAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.TryPurchaseUpgrade(key));
        ++purchases;
    }
    // An average over the timed purchases; the test for zero avoids a division by zero when the
    // loop body has not run.
    state.counters["allocs_per_purchase"] =
        purchases ? static_cast<double>(bench::ThreadAllocations() - before) /
                        static_cast<double>(purchases)
                  : 0.0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpgradePurchase);

}  // namespace

BENCHMARK_MAIN();

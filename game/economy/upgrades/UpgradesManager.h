#pragma once
// UpgradesManager: the scene's entry point to the upgrades (found once per scene): prices,
// amounts and levels by key, purchases, and OnUpgraded, raised after every purchase attempt
// (bought or not) with the upgrade's key, amount and level so that shop rows and driven values
// refresh. OnPurchased is raised only for a purchase that went through, with the price paid
// and the new level, before OnUpgraded. Listeners may add or remove themselves (and disable
// their objects) while they are called.

#include <cstdint>
#include <string_view>

#include "game/economy/upgrades/UpgradesData.h"
#include "game/foundation/LazySingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

class UpgradesManager : public LazySingleton<UpgradesManager> {
public:
    platform::engine::Ref<UpgradesData> upgradesData;

    // (key, amount, level) after each purchase attempt.
    platform::engine::Event<std::string_view, float, std::int32_t> OnUpgraded;
    // (key, price paid, new level) after each purchase that went through.
    platform::engine::Event<std::string_view, std::int32_t, std::int32_t> OnPurchased;

    bool NewUpgradeAvailable() const;
    void TriggerOnUpgradeEvent(std::string_view key);
    // The amount, 0 for a key without a record (or without data).
    float GetUpgradeValue(std::string_view key) const;
    // The amount and the level; 0 for a key without a record.
    float GetUpgradeAmount(std::string_view key) const;
    std::int32_t GetUpgradeLevel(std::string_view key) const;
    // The price; 0 for a key without a record.
    std::int32_t GetUpgradePrice(std::string_view key) const;
    // Buys the next level when the cash covers it; OnUpgraded follows either way.
    bool TryPurchaseUpgrade(std::string_view key);

    const UpgradeTypeData* GetUpgrade(std::string_view key) const;

protected:
    void OnEnable() override;
};

}  // namespace breakroom::game

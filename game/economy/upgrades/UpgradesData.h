#pragma once
// UpgradesData: the upgrades the shop sells (a data asset, content/assets/Upgrades.json). The
// map by key is built from the list in order whenever the asset is read or the manager holding
// it is enabled; of several records with one key the first wins, but walks over the list (is
// anything affordable?) see them all.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/economy/upgrades/UpgradeTypeData.h"
#include "platform/engine/Resources.h"

namespace breakroom::game {

class UpgradesData : public platform::engine::DataAsset {
public:
    std::vector<UpgradeTypeData> upgradeDataList;

    // Rebuilds the map by key from the list (call it after changing the list).
    void BuildMap();

    bool UpgradeExists(std::string_view key) const { return GetUpgrade(key) != nullptr; }
    // (key, record) for each key in the map, in list order.
    std::vector<std::pair<std::string, const UpgradeTypeData*>> GetUpgrades() const;
    // The record under the key, or nullptr.
    const UpgradeTypeData* GetUpgrade(std::string_view key) const;
    // The record's purchase; false without a record.
    bool PurchaseCarUpgradeForWeapon(std::string_view key) const;
    // The record's price; 0 without a record.
    std::int32_t GetCarWeaponUpgradePrice(std::string_view key) const;
    // True at the first record of the list (duplicates included) whose price the balance
    // covers; false when none is, or without a balance.
    bool CheckIfUpgradesAreAvailableForPurchase() const;

private:
    void EnsureMap() const;
    // Index into upgradeDataList by key; rebuilt whole, so it never outlives a list change that
    // BuildMap saw.
    mutable std::map<std::string, std::size_t, std::less<>> _upgradeKeynameDictionary;
    mutable std::size_t _builtFor = static_cast<std::size_t>(-1);
};

}  // namespace breakroom::game

/*
 * Finds upgrade records by key and answers price, purchase and affordability questions from them.
 * Key lookups go through a map to list indices, rebuilt when the list's size differs from the one
 * it was built for; the affordability check walks the list itself. Editing a key in place or
 * reordering records leaves the size unchanged, so BuildMap must be called after it.
 */
#include "game/economy/upgrades/UpgradesData.h"

#include "game/economy/CurrencyController.h"

namespace breakroom::game {

void UpgradesData::BuildMap() {
    _upgradeKeynameDictionary.clear();
    // try_emplace keeps an existing entry: for keys a, b, a the map holds a at 0 and b at 1.
    for (std::size_t i = 0; i < upgradeDataList.size(); ++i)
        _upgradeKeynameDictionary.try_emplace(upgradeDataList[i].levelKey, i);
    _builtFor = upgradeDataList.size();
}

void UpgradesData::EnsureMap() const {
    // A list that grew or shrank since the map was built is mapped afresh, so an index never
    // points past its end.
    if (_builtFor != upgradeDataList.size())
        const_cast<UpgradesData*>(this)->BuildMap();
}

std::vector<std::pair<std::string, const UpgradeTypeData*>> UpgradesData::GetUpgrades() const {
    EnsureMap();
    std::vector<std::pair<std::string, const UpgradeTypeData*>> out;
    for (std::size_t i = 0; i < upgradeDataList.size(); ++i) {
        auto it = _upgradeKeynameDictionary.find(upgradeDataList[i].levelKey);
        // A later duplicate finds the first record's index, not its own, and is skipped.
        if (it != _upgradeKeynameDictionary.end() && it->second == i)
            out.emplace_back(it->first, &upgradeDataList[i]);
    }
    return out;
}

const UpgradeTypeData* UpgradesData::GetUpgrade(std::string_view key) const {
    EnsureMap();
    auto it = _upgradeKeynameDictionary.find(key);
    // The pointer refers into the list's storage, so a list change can invalidate it.
    return it == _upgradeKeynameDictionary.end() ? nullptr : &upgradeDataList[it->second];
}

bool UpgradesData::PurchaseCarUpgradeForWeapon(std::string_view key) const {
    const UpgradeTypeData* u = GetUpgrade(key);
    return u && u->PurchaseUpgrade();
}

std::int32_t UpgradesData::GetCarWeaponUpgradePrice(std::string_view key) const {
    const UpgradeTypeData* u = GetUpgrade(key);
    return u ? u->GetCurrentUpgradePrice() : 0;
}

bool UpgradesData::CheckIfUpgradesAreAvailableForPurchase() const {
    CurrencyController* cash = CurrencyController::Instance();
    if (!cash)
        return false;
    const std::int32_t money = cash->CurrentMoney();
    for (const UpgradeTypeData& u : upgradeDataList) {
        if (u.PurchasablePrice() && u.GetCurrentUpgradePrice() <= money)
            return true;
    }
    return false;
}

}  // namespace breakroom::game

/*
 * Answers upgrade queries by key through the data asset, with zero, null or false standing in for
 * an absent asset or record. A purchase runs in a fixed order: read the price, buy, announce the
 * sale if it went through, then announce the attempt.
 */
#include "game/economy/upgrades/UpgradesManager.h"

namespace breakroom::game {

void UpgradesManager::OnEnable() {
    if (UpgradesData* data = upgradesData.Get())
        data->BuildMap();
}

const UpgradeTypeData* UpgradesManager::GetUpgrade(std::string_view key) const {
    const UpgradesData* data = upgradesData.Get();
    return data ? data->GetUpgrade(key) : nullptr;
}

bool UpgradesManager::NewUpgradeAvailable() const {
    const UpgradesData* data = upgradesData.Get();
    return data && data->CheckIfUpgradesAreAvailableForPurchase();
}

void UpgradesManager::TriggerOnUpgradeEvent(std::string_view key) {
    if (OnUpgraded.Empty())
        return;
    // Amount and level are looked up at this moment, so after a purchase listeners get the new
    // values.
    OnUpgraded.Invoke(key, GetUpgradeAmount(key), GetUpgradeLevel(key));
}

float UpgradesManager::GetUpgradeValue(std::string_view key) const {
    const UpgradeTypeData* u = GetUpgrade(key);
    return u ? u->GetCurrentLevelAmount() : 0.0f;
}

float UpgradesManager::GetUpgradeAmount(std::string_view key) const {
    return GetUpgradeValue(key);
}

std::int32_t UpgradesManager::GetUpgradeLevel(std::string_view key) const {
    const UpgradeTypeData* u = GetUpgrade(key);
    return u ? u->CurrentLevel() : 0;
}

std::int32_t UpgradesManager::GetUpgradePrice(std::string_view key) const {
    const UpgradesData* data = upgradesData.Get();
    return data ? data->GetCarWeaponUpgradePrice(key) : 0;
}

bool UpgradesManager::TryPurchaseUpgrade(std::string_view key) {
    const UpgradeTypeData* u = GetUpgrade(key);
    bool ok = false;
    if (u) {
        // The price is read before buying, because a successful purchase moves the level on and
        // the price may change with it.
        const std::int32_t price = u->GetCurrentUpgradePrice();
        ok = u->PurchaseUpgrade();
        if (ok && !OnPurchased.Empty())
            OnPurchased.Invoke(key, price, u->CurrentLevel());
    } else {
        world().log.Error("UpgradesManager: no upgrade has the key '{}'", key);
    }
    // An unknown key gets here too; listeners then receive amount 0 and level 0.
    TriggerOnUpgradeEvent(key);
    return ok;
}

}  // namespace breakroom::game

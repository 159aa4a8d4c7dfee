/*
 * Describes the upgrade and shop types to the content system and registers those that content may
 * name. The Describe overloads map content names to members, and the one for UpgradeTypeData also
 * checks each record's values. RegisterUpgradesContentKinds registers one data asset and a set of
 * components with the world's TypeRegistry. The plain records are not registered there: they carry
 * their own name through Name and serve as parts of other types.
 */
#include "game/economy/upgrades/ContentKinds.h"

#include <fmt/format.h>

#include "game/economy/upgrades/DisableShopPurchaseHelper.h"
#include "game/economy/upgrades/PurchaseEventSender.h"
#include "game/economy/upgrades/ShopBot.h"
#include "game/economy/upgrades/UpgradeUIController.h"
#include "game/economy/upgrades/UpgradesController.h"
#include "game/economy/upgrades/UpgradesData.h"
#include "game/economy/upgrades/UpgradesManager.h"
#include "game/economy/upgrades/WindowShop.h"
#include "game/ui/ContentKinds.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

// Declared together ahead of the bodies, so no body depends on the order in which the descriptions
// are defined.
void Describe(TypeBuilder<UpgradeTypeData>& b);
void Describe(TypeBuilder<UpgradesData>& b);
void Describe(TypeBuilder<UpgradesManager>& b);
void Describe(TypeBuilder<UpgradeUIController>& b);
void Describe(TypeBuilder<FieldWithUpgradeSettingsKey>& b);
void Describe(TypeBuilder<DriveableUpgradeProperty>& b);
void Describe(TypeBuilder<UpgradesController>& b);
void Describe(TypeBuilder<WindowShop>& b);
void Describe(TypeBuilder<DisableShopPurchaseHelper>& b);
void Describe(TypeBuilder<PurchaseEventSender>& b);
void Describe(TypeBuilder<ShopBot>& b);

// The check answers with a message, where an empty string means the record is accepted. It stops
// at the first problem, so a record with neither a key nor a valid level count reports the key
// first.
void Describe(TypeBuilder<UpgradeTypeData>& b) {
    b.Name("UpgradeTypeData")
        .Field("levelKey", &UpgradeTypeData::levelKey)
        .Field("name", &UpgradeTypeData::name)
        .Field("isInteger", &UpgradeTypeData::isInteger)
        .Field("amountCurve", &UpgradeTypeData::amountCurve)
        .Field("upgradePriceCurve", &UpgradeTypeData::upgradePriceCurve)
        .Field("maxUpgradeLevels", &UpgradeTypeData::maxUpgradeLevels)
        .Check([](const UpgradeTypeData& u) -> std::string {
            // This message names the upgrade by `name`, as the key that identifies it in the next
            // message is the very thing that is empty.
            if (u.levelKey.empty())
                return fmt::format("the upgrade \"{}\" needs its levelKey", u.name);
            // With 5 levels, level 2 reads the curves at 2 / 5 = 0.4 and level 5 at 1. A count of
            // 0 or below is refused here, before that division is ever made.
            if (u.maxUpgradeLevels < 1) {
                // The curves are read at level / maxUpgradeLevels, which has no value at 0.
                return fmt::format(
                    "the upgrade \"{}\" has maxUpgradeLevels {}; it must be at "
                    "least 1",
                    u.levelKey, u.maxUpgradeLevels);
            }
            return {};
        });
}

void Describe(TypeBuilder<UpgradesData>& b) {
    b.Field("upgradeDataList", &UpgradesData::upgradeDataList);
}

// Both operations take one string from content, and the lambdas hand it on as the upgrade key.
// Whatever the methods return is dropped, so content cannot branch on the result of a purchase
// through this operation.
void Describe(TypeBuilder<UpgradesManager>& b) {
    b.Field("upgradesData", &UpgradesManager::upgradesData)
        .Operation<std::string>(
            "TryPurchaseUpgrade",
            [](UpgradesManager& m, const std::string& key) { m.TryPurchaseUpgrade(key); })
        .Operation<std::string>(
            "TriggerOnUpgradeEvent",
            [](UpgradesManager& m, const std::string& key) { m.TriggerOnUpgradeEvent(key); });
}

// The spellings ending in SubFix are part of the content names, so correcting one means changing
// the content that uses it as well. TryPurchase and Refresh take no argument, unlike the manager's
// operations, which need a key with each call.
void Describe(TypeBuilder<UpgradeUIController>& b) {
    b.Field("upgradeName", &UpgradeUIController::upgradeName)
        .Field("invertAmountValue", &UpgradeUIController::invertAmountValue)
        .Field("showAsPercent", &UpgradeUIController::showAsPercent)
        .Field("basePercentValue", &UpgradeUIController::basePercentValue)
        .Field("amountSubFix", &UpgradeUIController::amountSubFix)
        .Field("priceSubFix", &UpgradeUIController::priceSubFix)
        .Field("levelSubFix", &UpgradeUIController::levelSubFix)
        .Field("undefinedAmountText", &UpgradeUIController::undefinedAmountText)
        .Field("iconSpriteName", &UpgradeUIController::iconSpriteName)
        .Field("upgradeCurrentAmountText", &UpgradeUIController::upgradeCurrentAmountText)
        .Field("currentUpgradePriceText", &UpgradeUIController::currentUpgradePriceText)
        .Field("currentLevelText", &UpgradeUIController::currentLevelText)
        .Field("iconImage", &UpgradeUIController::iconImage)
        .Operation("TryPurchase", &UpgradeUIController::TryPurchase)
        .Operation("Refresh", &UpgradeUIController::Refresh);
}

// Named here because this record is not registered below; the registered types get their names in
// RegisterUpgradesContentKinds instead.
void Describe(TypeBuilder<FieldWithUpgradeSettingsKey>& b) {
    b.Name("FieldWithUpgradeSettingsKey")
        .Field("m_Target", &FieldWithUpgradeSettingsKey::m_Target)
        .Field("m_FieldPath", &FieldWithUpgradeSettingsKey::m_FieldPath)
        .Field("m_UpgradeKeyName", &FieldWithUpgradeSettingsKey::m_UpgradeKeyName)
        .Field("m_IsInteger", &FieldWithUpgradeSettingsKey::m_IsInteger);
}

// A wrapper around m_Fields, which gives UpgradesController a single field, driveableProperty, to
// hold the whole set.
void Describe(TypeBuilder<DriveableUpgradeProperty>& b) {
    b.Name("DriveableUpgradeProperty").Field("m_Fields", &DriveableUpgradeProperty::m_Fields);
}

// The lambda fixes the operation to a call without arguments or result, so content can trigger it
// directly.
void Describe(TypeBuilder<UpgradesController>& b) {
    b.Field("driveableProperty", &UpgradesController::driveableProperty)
        .Operation("SetPropertiesValues", [](UpgradesController& c) { c.SetPropertiesValues(); });
}

// Builds on the animated window's description, where WindowMonetaryReward builds on plain
// WindowBase; the base named here has to be a real base class of the window.
void Describe(TypeBuilder<WindowShop>& b) {
    b.Base<WindowBaseAnimated>()
        .Field("_WalletObject", &WindowShop::_WalletObject)
        .Field("_disableHelpers", &WindowShop::_disableHelpers);
}

// Bound as a member pointer, so the operation follows the method's own signature; adding a
// parameter to the method would call for a lambda or a typed Operation here.
void Describe(TypeBuilder<DisableShopPurchaseHelper>& b) {
    b.Field("storedFlagKey", &DisableShopPurchaseHelper::storedFlagKey)
        .Operation("SetObjectStateDependingOnState",
                   &DisableShopPurchaseHelper::SetObjectStateDependingOnState);
}

void Describe(TypeBuilder<PurchaseEventSender>& b) {
    b.Field("onPurchase", &PurchaseEventSender::onPurchase)
        .Operation("SendPurchaseEvent", &PurchaseEventSender::SendPurchaseEvent);
}

// Offers settings but no operation, so content can tune the bot and cannot start it through this
// description.
void Describe(TypeBuilder<ShopBot>& b) {
    b.Field("shopChance", &ShopBot::shopChance)
        .Field("maxPurchases", &ShopBot::maxPurchases)
        .Field("reactionSeconds", &ShopBot::reactionSeconds);
}

// UpgradesData is registered as a data asset, since it holds shared settings, while the others are
// components placed on scene objects. A new type needs both a Describe overload and a line here
// before content can name it.
void RegisterUpgradesContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterDataAsset<UpgradesData>("UpgradesData");
    kinds.RegisterComponent<UpgradesManager>("UpgradesManager");
    kinds.RegisterComponent<UpgradeUIController>("UpgradeUIController");
    kinds.RegisterComponent<UpgradesController>("UpgradesController");
    kinds.RegisterComponent<WindowShop>("WindowShop");
    kinds.RegisterComponent<DisableShopPurchaseHelper>("DisableShopPurchaseHelper");
    kinds.RegisterComponent<PurchaseEventSender>("PurchaseEventSender");
    kinds.RegisterComponent<ShopBot>("ShopBot");
}

}  // namespace breakroom::game

/*
 * Computes an upgrade's level, amount and price, and carries out its purchase. The level is read
 * from the settings store on each call and not kept in the object, which is why even the methods
 * that change it are const. Amount and price both start from CurveParameter and share the
 * rounding; buying takes the cash first and stores the level second.
 */
#include "game/economy/upgrades/UpgradeTypeData.h"

#include <cmath>
#include <limits>

#include "game/economy/CurrencyController.h"
#include "platform/engine/World.h"
#include "platform/store/Settings.h"

namespace breakroom::game {

using platform::engine::World;
using platform::store::Settings;

std::int32_t UpgradeTypeData::CurrentLevel() const {
    World* world = World::Current();
    return world ? Settings::Of(*world).GetInt(levelKey, 0) : 0;
}

bool UpgradeTypeData::SetCurrentLevel(std::int32_t level) const {
    World* world = World::Current();
    return world && Settings::Of(*world).SetInt(levelKey, level);
}

float UpgradeTypeData::CurveParameter() const {
    // The division is done in floats: level 3 of 10 gives 0.3, while a maximum of 0 gives infinity
    // or NaN, which callers test for, instead of an integer division by zero.
    return static_cast<float>(CurrentLevel()) / static_cast<float>(maxUpgradeLevels);
}

double UpgradeTypeData::RoundHalfEven(double v) {
    double r = std::round(v);  // halves away from zero
    // Only exact halves need correcting: 2.5 rounds to 3 at first, then 2 x round(1.25) gives 2;
    // for 3.5, 2 x round(1.75) gives 4.
    if (std::fabs(v - std::trunc(v)) == 0.5)
        r = 2.0 * std::round(v / 2.0);
    return r;
}

float UpgradeTypeData::GetCurrentLevelAmount() const {
    const float t = CurveParameter();
    if (!std::isfinite(t))
        return 0;
    const float v = amountCurve.Evaluate(t);
    return isInteger ? static_cast<float>(RoundHalfEven(v)) : v;
}

std::optional<std::int32_t> UpgradeTypeData::PurchasablePrice() const {
    const float t = CurveParameter();
    if (!std::isfinite(t))
        return std::nullopt;
    const float v = upgradePriceCurve.Evaluate(t);
    if (!std::isfinite(v))
        return std::nullopt;
    // The limits are tested while the price is still a double, because converting a value outside
    // the int32 range is undefined behaviour.
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    const double rounded = RoundHalfEven(v);
    if (rounded <= 0)
        return 0;
    if (rounded >= kMax)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

std::int32_t UpgradeTypeData::GetCurrentUpgradePrice() const {
    return PurchasablePrice().value_or(std::numeric_limits<std::int32_t>::max());
}

bool UpgradeTypeData::PurchaseUpgrade() const {
    World* world = World::Current();
    const std::optional<std::int32_t> price = PurchasablePrice();
    if (!price) {
        if (world) {
            world->log.Error(
                "Upgrade '{}': the price at level {} of {} is not a number; the "
                "purchase is refused",
                levelKey, CurrentLevel(), maxUpgradeLevels);
        }
        return false;
    }
    CurrencyController* cash = CurrencyController::Instance();
    if (!cash) {
        if (world)
            world->log.Error("Upgrade '{}': there is no CurrencyController to pay with", levelKey);
        return false;
    }
    // Noted before paying, so that a failed store can put back this exact balance instead of
    // working it out from the price.
    const std::int32_t before = cash->CurrentMoney();
    const std::int32_t level = CurrentLevel();
    if (!cash->Substract(*price))
        return false;
    if (level == std::numeric_limits<std::int32_t>::max() || !SetCurrentLevel(level + 1)) {
        // The level did not reach the store: the cash goes back, so nothing is lost.
        world->log.Error("Upgrade '{}': level {} could not be stored; the price {} is given back",
                         levelKey, level + 1, *price);
        if (cash->SetCurrentMoney(before))
            cash->TriggerCurrencyChangedEvent();
        return false;
    }
    return true;
}

void UpgradeTypeData::Upgrade() const {
    const std::int32_t level = CurrentLevel();
    // At INT32_MAX the level stays as it is, since adding one would overflow.
    if (level < std::numeric_limits<std::int32_t>::max())
        SetCurrentLevel(level + 1);
}

}  // namespace breakroom::game

#pragma once
// UpgradeTypeData: one upgrade bought with cash. Its level is the stored-settings integer under
// `levelKey` (0 until bought); its effect (the amount) and its price are the two curves read at
// level / maxUpgradeLevels, so a curve's parameter 1 is the upgrade's nominal last level. Levels
// go on past it at the price the curve holds there.
//
// Prices are whole cash units rounded to the nearest, halves to even (2.5 -> 2, 3.5 -> 4), and
// held within 0..INT32_MAX. A curve parameter or price that is not a finite number (a record
// made in code with maxUpgradeLevels 0) refuses the purchase; content with maxUpgradeLevels
// below 1 is refused when it is read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/AnimationCurve.h"

namespace breakroom::game {

class UpgradeTypeData {
public:
    std::string levelKey;  // stored-settings key of the level; the upgrade's key everywhere
    std::string name;      // display name (a localization tag or a text)
    bool isInteger = false;
    platform::engine::AnimationCurve amountCurve;
    platform::engine::AnimationCurve upgradePriceCurve;
    std::int32_t maxUpgradeLevels = 10;

    const std::string& Name() const { return name; }
    bool IsInteger() const { return isInteger; }
    const std::string& LevelKey() const { return levelKey; }

    // The stored level (0 when none is stored, or without a world).
    std::int32_t CurrentLevel() const;
    // Stores the level; false when it could not be stored.
    bool SetCurrentLevel(std::int32_t level) const;

    // The amount curve at the current parameter; rounded (halves to even) when isInteger.
    // 0 when the parameter is not a finite number.
    float GetCurrentLevelAmount() const;
    // The price now, within 0..INT32_MAX; INT32_MAX (never affordable) when it is not a
    // finite number.
    std::int32_t GetCurrentUpgradePrice() const;
    // The price now, or none when the curve's parameter or value is not a finite number.
    std::optional<std::int32_t> PurchasablePrice() const;
    // Takes the price from the cash balance and stores the next level. False (nothing
    // changes) when the cash does not cover it, the price is refused, there is no balance, or
    // the level cannot be stored (the price is given back then).
    bool PurchaseUpgrade() const;
    // Stores the next level without paying.
    void Upgrade() const;
    bool IsName(std::string_view s) const { return name == s; }

    // level / maxUpgradeLevels in single precision.
    float CurveParameter() const;
    // v rounded to the nearest whole number, halves to even.
    static double RoundHalfEven(double v);
};

}  // namespace breakroom::game

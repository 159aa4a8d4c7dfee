#pragma once
// The one owner of the player's cash: the balance and the lifetime revenue in the stored
// settings ("Money", "TotalRevenue"), and the cash earned since the current match began.
// Every change of the balance is announced to OnCurrencyChanged with the new balance.
// Amounts are 32-bit whole cash units; sums saturate at the largest value instead of wrapping.
// An operation reports success only once the new balance is stored: when the settings write
// fails, the balance stays as it was, nothing is announced, and the caller is told false.

#include <cstdint>
#include <string_view>

#include "game/foundation/LazySingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

class CurrencyController : public LazySingleton<CurrencyController> {
public:
    static constexpr std::string_view kMoneyKey = "Money";
    static constexpr std::string_view kTotalRevenueKey = "TotalRevenue";

    // Called with the balance after each change, in the order listeners were added.
    platform::engine::Event<std::int32_t> OnCurrencyChanged;

    std::int32_t visualCoinValue = 100;   // cash shown by one visual coin
    std::int32_t maxVisualCoinsQty = 15;  // most coins in one burst
    std::int32_t defaultCoins = 1000;     // the balance of a player who never stored one
    std::int32_t LastMatchMoney = 0;      // added since the last OnGameStarted

    // Stored balance, `defaultCoins` when none was stored; written clamped at 0. The setters
    // return whether the value was stored.
    std::int32_t CurrentMoney() const;
    bool SetCurrentMoney(std::int32_t value);
    std::int32_t TotalRevenue() const;
    bool SetTotalRevenue(std::int32_t value);

    // Adds `cash` (the flag has no effect). True once the new balance is stored.
    bool Add(std::int32_t cash, bool multiplier);
    // Adds ceil(max(1, multiplier) * cash), computed in single precision: 1.5 x 5 gives 8. A
    // multiplier that is not a finite number is refused (false, logged, nothing changes).
    bool Add(std::int32_t cash, float multiplier);
    // Takes `cash` when the balance covers it and the new balance is stored; false (nothing
    // changes, nothing announced) if not. A negative price is refused and logged.
    bool Substract(std::int32_t cash);

    void OnGameStarted() { LastMatchMoney = 0; }
    // Announces the stored balance to every listener.
    void TriggerCurrencyChangedEvent();

    static std::int32_t GetCoinsFromSize(float size);
    std::int32_t GetVisualCoinsQty(std::int32_t coinsAmount) const;

    // A coin burst in proportion to the amount from the pool "CoinsParticles" (3D) or
    // "CoinsParticlesUI" (2D, depth 0), then the cash is added and announced.
    void EmitCoins(platform::engine::Vec3 position, std::int32_t coinsAmount);
    void EmitCoins(platform::engine::Vec2 position, std::int32_t coinsAmount);
    // Emits `count` particles from an object of the named pool placed at `position`.
    void EmitCoinsWithParticle(platform::engine::Vec3 position, std::int32_t count,
                               std::string_view particleName);

private:
    bool AddAmount(std::int64_t amount);
};

}  // namespace breakroom::game

/*
 * Keeps the player's balance and revenue in the settings store and pays cash in and out. Both Add
 * overloads end in AddAmount, which stores the balance first and then updates revenue, the match's
 * cash and the listeners; Substract has its own path and changes the balance alone. Neither
 * balance nor revenue is cached in a member, so each read goes to the store. EmitCoins asks for a
 * burst from the object pool and then pays through Add.
 */
#include "game/economy/CurrencyController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/foundation/pools/ObjectPooler.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/store/Settings.h"

namespace breakroom::game {

using platform::store::Settings;

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// A sum of 2147484000 is kept as 2147483647, and one below 0 as 0.
std::int32_t ClampStored(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, kMax));
}
}  // namespace

std::int32_t CurrencyController::CurrentMoney() const {
    return Settings::Of(world()).GetInt(kMoneyKey, defaultCoins);
}

bool CurrencyController::SetCurrentMoney(std::int32_t value) {
    return Settings::Of(world()).SetInt(kMoneyKey, std::max(value, 0));
}

std::int32_t CurrencyController::TotalRevenue() const {
    return Settings::Of(world()).GetInt(kTotalRevenueKey, 0);
}

bool CurrencyController::SetTotalRevenue(std::int32_t value) {
    return Settings::Of(world()).SetInt(kTotalRevenueKey, std::max(value, 0));
}

bool CurrencyController::AddAmount(std::int64_t a) {
    // Sums are taken in 64 bits and saturate, so a large payout never wraps to 0. A payout whose
    // balance could not be stored did not happen: revenue and the match's cash stay as they were
    // (the store has logged the failed write).
    if (!SetCurrentMoney(ClampStored(static_cast<std::int64_t>(CurrentMoney()) + a)))
        return false;
    SetTotalRevenue(ClampStored(static_cast<std::int64_t>(TotalRevenue()) + a));
    // This sum may go below 0, where the two stored ones stop at 0: adding -200 right after
    // OnGameStarted leaves -200 here.
    LastMatchMoney = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(LastMatchMoney) + a, -kMax - 1, kMax));
    // Announced last, so a listener that reads the revenue or LastMatchMoney finds them already
    // updated.
    TriggerCurrencyChangedEvent();
    return true;
}

// An int or double as the second argument would not compile, being equally close to bool and
// float; pass a bool or a float.
bool CurrencyController::Add(std::int32_t cash, bool /*multiplier*/) {
    // Whole units are added exactly: a detour through a float would lose cash above 2^24.
    return AddAmount(cash);
}

bool CurrencyController::Add(std::int32_t cash, float multiplier) {
    if (!std::isfinite(multiplier)) {
        world().log.Error("CurrencyController: refused to add {} with the multiplier {}", cash,
                          multiplier);
        return false;
    }
    // A multiplier below 1 counts as 1, so 10 at 0.5 still adds 10.
    float scaled = std::max(1.0f, multiplier) * static_cast<float>(cash);
    double up = std::ceil(static_cast<double>(scaled));
    // The single-precision product can overflow to infinity. The bound of 9.0e18 turns that into a
    // valid integer and leaves room below the 64-bit limit, about 9.22e18, for AddAmount to add
    // the balance.
    return AddAmount(static_cast<std::int64_t>(std::clamp(up, -9.0e18, 9.0e18)));
}

bool CurrencyController::Substract(std::int32_t cash) {
    if (cash < 0) {
        // Taking a negative price would pay the player.
        world().log.Error("CurrencyController: refused to take the negative price {}", cash);
        return false;
    }
    std::int32_t money = CurrentMoney();
    if (money < cash)
        return false;
    if (!SetCurrentMoney(ClampStored(static_cast<std::int64_t>(money) - cash)))
        return false;
    TriggerCurrencyChangedEvent();
    return true;
}

void CurrencyController::TriggerCurrencyChangedEvent() {
    if (OnCurrencyChanged.Empty())
        return;
    OnCurrencyChanged.Invoke(CurrentMoney());
}

std::int32_t CurrencyController::GetCoinsFromSize(float size) {
    return static_cast<std::int32_t>(std::floor(size / 20.0f));
}

std::int32_t CurrencyController::GetVisualCoinsQty(std::int32_t coinsAmount) const {
    // Guards the integer division below. With the default settings, 99 gives 0 coins, 250 gives 2,
    // and 5000 gives 15 instead of 50.
    if (visualCoinValue == 0)
        return 0;
    return std::min(coinsAmount / visualCoinValue, maxVisualCoinsQty);
}

void CurrencyController::EmitCoins(platform::engine::Vec3 position, std::int32_t coinsAmount) {
    EmitCoinsWithParticle(position, GetVisualCoinsQty(coinsAmount), "CoinsParticles");
    // Paid whether or not a burst appeared: EmitCoinsWithParticle returns early without a pooler
    // or a pooled object, and that does not hold back the cash.
    Add(coinsAmount, false);
}

void CurrencyController::EmitCoins(platform::engine::Vec2 position, std::int32_t coinsAmount) {
    EmitCoinsWithParticle({position.x, position.y, 0}, GetVisualCoinsQty(coinsAmount),
                          "CoinsParticlesUI");
    Add(coinsAmount, false);
}

}  // namespace breakroom::game

namespace breakroom::game {

void CurrencyController::EmitCoinsWithParticle(platform::engine::Vec3 position, std::int32_t count,
                                               std::string_view particleName) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    if (!pooler) {
        world().log.Error(
            "Coin burst skipped: there is no ObjectPooler in the scene for the pool '{}'",
            particleName);
        return;
    }
    // The pooler reports a pool that does not exist.
    platform::engine::SceneObject* burst = pooler->GetPooledObject(particleName, position, true);
    if (!burst)
        return;
    if (auto* particles = burst->GetComponentInChildren<platform::particles::ParticleSystem>())
        particles->Emit(count);
}

}  // namespace breakroom::game

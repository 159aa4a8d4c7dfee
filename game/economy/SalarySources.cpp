/*
 * Works out the weekly pay of three sources: two depend on the player's level, one on the rank
 * held in a global variable. RegisterSalarySources makes them reachable by type name, so
 * SalaryManager can read WeekSalary on their Instance without knowing the types. Sums and products
 * are taken in 64 bits and pass through Amount.
 */
#include "game/economy/SalarySources.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/flow/GameManager.h"
#include "game/foundation/Utility.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {

namespace {

constexpr std::int64_t kMaxAmount = std::numeric_limits<std::int32_t>::max();

std::int32_t Amount(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMaxAmount));
}

std::int64_t Level() {
    return std::max<std::int64_t>(0, LevelsManager::CurrentLevel());
}

template <typename T>
void RegisterSource(const char* name) {
    // Both member names must match the strings CurrentSalary passes to Utility.
    TypeRegistration<T>(name, std::string("Breakroom.") + name)
        .Static("Instance", [] { return T::Instance(); })
        .Property("WeekSalary", [](T& source) { return Value(source.WeekSalary()); });
}

}  // namespace

std::int32_t DispatchData::WeekSalary() const {
    return Amount(std::int64_t{basePay} + std::int64_t{payPerLevel} * Level());
}

std::int32_t OfficeIdleData::WeekSalary() const {
    // Only full weeks count: level 12 at 5 levels a week gives 2. A levelsPerWeek below 1 counts
    // as 1, which also avoids dividing by zero.
    const std::int64_t weeks = Level() / std::max<std::int64_t>(1, levelsPerWeek);
    return Amount(std::int64_t{basePay} + std::int64_t{payPerWeek} * weeks);
}

std::optional<std::int32_t> RankingData::Rank() {
    platform::engine::World* world = platform::engine::World::Current();
    if (!world)
        return std::nullopt;
    const platform::vscript::Value& held =
        platform::vscript::GlobalVariables::Of(*world).Get(kRankVariable);
    if (held.IsNone())
        return std::nullopt;  // an absent variable would read as 0, the top
    const std::optional<float> n = held.ConvertNumber();
    if (!n || !std::isfinite(*n) || *n < 0)
        return std::nullopt;
    // A value of 2.9 gives rank 2; the cap keeps the cast within 32 bits.
    return static_cast<std::int32_t>(std::min<double>(std::floor(*n), kMaxAmount));
}

std::int32_t RankingData::WeekSalary() const {
    const std::optional<std::int32_t> rank = Rank();
    if (!rank)
        return 0;
    // Ranks 0 and 1 both count as the top. With lowestPaidRank 11 and topRankBonus 1000, rank 1
    // has 10 places and earns 1000, rank 6 has 5 and earns 500, and rank 11 has 0 and earns
    // nothing.
    const std::int64_t places = std::int64_t{lowestPaidRank} - std::max<std::int32_t>(1, *rank);
    if (places <= 0)
        return 0;
    const std::int64_t span = std::max<std::int64_t>(1, std::int64_t{lowestPaidRank} - 1);
    // Multiplied before dividing, since places / span alone would be 0 below the top rank.
    return Amount(std::int64_t{topRankBonus} * places / span);
}

void RegisterSalarySources() {
    RegisterSource<RankingData>("RankingData");
    RegisterSource<DispatchData>("DispatchData");
    RegisterSource<OfficeIdleData>("OfficeIdleData");
}

}  // namespace breakroom::game

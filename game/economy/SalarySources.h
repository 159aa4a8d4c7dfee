#pragma once
// The game's three salary sources, found singletons that the salary sums by name
// ("RankingData", "DispatchData", "OfficeIdleData"). Each weekly salary is worked out on
// every read from the level counter (the global variable "CurrentLevel", read as 0 when below
// 0) or, for the ranking bonus, the player's leaderboard rank (the global variable
// "LeaderboardRank": 1 is the top; 0 counts as the top, a negative or absent rank as no rank
// yet). Results are kept within 0 and the largest 32-bit amount. The formulas, with their
// editor-set numbers, are documented for content authors in docs/content.md.

#include <cstdint>
#include <optional>

#include "game/flow/GameManager.h"
#include "game/foundation/LazySingleton.h"

namespace breakroom::game {

// Pay for the work dispatched: basePay + payPerLevel x level.
class DispatchData : public LazySingleton<DispatchData> {
public:
    std::int32_t basePay = 100;
    std::int32_t payPerLevel = 10;

    std::int32_t WeekSalary() const;
};

// What the office earns by itself, raised once per week of play:
// basePay + payPerWeek x (level / levelsPerWeek) (a levelsPerWeek below 1 counts as 1).
class OfficeIdleData : public LazySingleton<OfficeIdleData> {
public:
    std::int32_t basePay = 50;
    std::int32_t payPerWeek = 25;
    std::int32_t levelsPerWeek = 7;

    std::int32_t WeekSalary() const;
};

// The bonus of the leaderboard rank: nothing at `lowestPaidRank` and below, the whole
// `topRankBonus` at the top, in proportion between:
// topRankBonus x (lowestPaidRank - rank) / (lowestPaidRank - 1), rounded down; 0 while the
// player has no rank. (The ladder starts a player between 5000 and 7999.)
class RankingData : public LazySingleton<RankingData> {
public:
    static constexpr const char* kRankVariable = kLeaderboardRankVariable;

    std::int32_t topRankBonus = 1000;
    std::int32_t lowestPaidRank = 8000;

    std::int32_t WeekSalary() const;
    // The rank read from the global variable; nullopt while there is none (negative, absent,
    // not a number).
    static std::optional<std::int32_t> Rank();
};

// Registers the three sources by name with Utility (a static "Instance" and the property
// "WeekSalary"). Safe to call again: a registration replaces the earlier one.
void RegisterSalarySources();

}  // namespace breakroom::game

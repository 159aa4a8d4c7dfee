#pragma once
// LevelData: the tuning of one dodgeball level, one row of LevelsData. The times are seconds,
// each a float reference (a constant or a shared FloatVariable asset, read once when the row is
// applied to the enemy by EnemyCompetitor::OverrideBrainAndThrowerValues). Every value is
// content; the float references start as the constant 0.

#include "game/scripting/FloatReference.h"

namespace breakroom::game {

struct LevelData {
    // Range of the enemy's countdown from one throw until it rises to aim again.
    FloatReference MinimumTimeForTeleport;
    FloatReference MaximumTimeForTeleport;
    // Range of how long the enemy holds and aims before it lets go.
    FloatReference MinimumTimeHeld;
    FloatReference MaximumTimeHeld;
    // Half-width, in degrees, of the random sideways spread of the enemy's throws (clamped to
    // 0..180 when applied): larger is wilder.
    FloatReference EnemyAccuracy;
    // Handed to scene scripting through a global variable by the match; not read here.
    FloatReference DodgeEnemyChance;
    // The enemy's first countdown is the smallest positive float, so it takes up its ball on
    // the first frame its brain runs; otherwise a random value in the countdown range.
    bool GrabImmediately = true;
};

}  // namespace breakroom::game

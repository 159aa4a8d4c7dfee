/*
 * Adds the level's inaccuracy to the enemy's throws and controls the held ball's outline. Both arc
 * methods send their direction through Spread and hand the result to the base thrower, differing
 * in whether the length is kept.
 */
#include "game/minigames/dodgeball/EnemyThrower.h"

#include <algorithm>

#include "game/minigames/dodgeball/Throwable.h"
#include "platform/effects/HighlightEffect.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::engine::Quat;
using platform::engine::Vec3;

void EnemyThrower::ProvideThrowable(Throwable* ball) {
    ThrowerBase::ProvideThrowable(ball);
    // Fetched anew for each ball; a null ball clears it, so the previous ball's outline is no
    // longer switched.
    _highlighter = ball ? ball->GetComponent<platform::effects::HighlightEffect>() : nullptr;
}

Vec3 EnemyThrower::Spread(Vec3 direction) {
    // An offset of 15 gives a yaw from -15 to 15 degrees, 0 leaves the direction unchanged and 180
    // allows any heading. Turning about the up axis keeps the direction's height and length.
    const float yaw = world().random.Range(-_angleOffset, _angleOffset);
    return Quat::AngleAxis(yaw, Vec3::Up()) * direction;
}

void EnemyThrower::NormalizedThrowWithinRandomArc(Vec3 targetDirection, float unitInterval) {
    // Normalising first removes the distance to the target, so strength depends on `unitInterval`
    // alone.
    ThrowNormalized(Spread(targetDirection.Normalized()), unitInterval);
}

void EnemyThrower::ThrowWithinRandomArc(Vec3 targetDirection, float unitInterval) {
    Throw(Spread(targetDirection), unitInterval);
}

void EnemyThrower::OverrideAngleOffset(float value) {
    _angleOffset = std::clamp(value, 0.0f, 180.0f);
}

void EnemyThrower::TrySetHighlightMode(bool on) {
    if (auto* h = _highlighter.Get())
        h->SetHighlighted(on);
}

}  // namespace breakroom::game

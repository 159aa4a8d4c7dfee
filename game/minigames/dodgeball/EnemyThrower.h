#pragma once
// EnemyThrower: the enemy's thrower. It turns each throw by a random yaw (about the world up
// axis) of up to `_angleOffset` degrees either way, the level's accuracy, and lights the held
// ball's outline while the enemy aims.

#include "game/minigames/dodgeball/ThrowerBase.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::effects {
class HighlightEffect;
}

namespace breakroom::game {

class EnemyThrower : public ThrowerBase {
public:
    // Also fetches the ball's highlight effect.
    void ProvideThrowable(Throwable* ball) override;

    // Turns the unit `targetDirection` by a yaw drawn uniformly in [-offset, offset] (the
    // world's Random, both ends included) and throws at `unitInterval`.
    void NormalizedThrowWithinRandomArc(platform::engine::Vec3 targetDirection, float unitInterval);
    // The same spread, but the direction keeps its length, which scales the launch.
    void ThrowWithinRandomArc(platform::engine::Vec3 targetDirection, float unitInterval);
    // The spread's half-width in degrees, clamped to 0..180.
    void OverrideAngleOffset(float value);
    float AngleOffset() const { return _angleOffset; }
    // Switches the held ball's outline on or off (nothing when it has none).
    void TrySetHighlightMode(bool on);

private:
    platform::engine::Vec3 Spread(platform::engine::Vec3 direction);

    float _angleOffset = 0;
    platform::engine::Ref<platform::effects::HighlightEffect> _highlighter;
};

}  // namespace breakroom::game

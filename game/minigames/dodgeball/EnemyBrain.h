#pragma once
// EnemyBrain: decides when the dodgeball enemy throws, how hard and at what. It runs two
// countdowns (floats in seconds, decremented by the frame time while above 0, firing once at
// or below 0): the throw countdown, whose expiry raises onHeldTimerStart (the enemy rises to
// its aiming point) and starts the hold countdown, whose expiry throws at the player. While
// holding it turns the ball and the character along the line to the player.
//
// It runs only while its scene object is active, the component enabled, HasBall set and a
// thrower given. A countdown at 0 stays stopped; writing the smallest positive float
// (SetThrowTimerToMinValue) makes the throw countdown fire on the brain's next frame. All draws
// are the world's uniform float range, both ends included. Frames allocate nothing.

#include "game/scripting/FloatReference.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class EnemyThrower;

class EnemyBrain : public platform::engine::Component {
public:
    // Seconds from a throw (or a reset) until the enemy rises to aim (min, max).
    platform::engine::Vec2 throwTimerRange{0.5f, 1.5f};
    // Seconds the enemy holds and aims before it lets go (min, max).
    platform::engine::Vec2 heldTimeBeforeFireRange{0.45f, 0.8f};
    // Power range of random-power throws (min, max).
    platform::engine::Vec2 unitInterValRangeForThrows{0.2f, 1};
    // True: random power in unitInterValRangeForThrows; false: power by the distance to the
    // player over enemyMaxThrowForce, clamped to 0.2..1.
    bool useWhatMethodTemporaryVar = false;
    // Metres to the player that give full power in distance mode.
    FloatReference enemyMaxThrowForce = 10.0f;

    // The enemy should rise to its aiming point (the competitor pins itself there).
    platform::engine::WiredEvent<> onHeldTimerStart;
    // The enemy has let go of the ball.
    platform::engine::WiredEvent<> onThrown;

    bool HasBall() const { return _hasBall; }
    void SetHasBall(bool hasBall) { _hasBall = hasBall; }

    void ProvideThrower(EnemyThrower* thrower);
    void ProvideCharacterTransform(platform::engine::Transform* transform);
    void OverrideThrowAndHeldTimerValues(platform::engine::Vec2 minMaxThrowTimerRange,
                                         platform::engine::Vec2 minMaxHeldTimerRange);
    // The throw countdown := the smallest positive float: it fires on the next frame.
    void SetThrowTimerToMinValue();
    // The throw countdown := random in throwTimerRange.
    void ResetTeleportTimer();
    // The hold countdown := random in heldTimeBeforeFireRange.
    void ResetHeldInHandTimer();

    float ThrowCountdown() const { return _throwCountdownTimer; }
    float HeldCountdown() const { return _heldCountDownTimer; }
    bool IsHolding() const { return _heldTimerActive; }
    bool HasThrower() const { return _hasThrower; }

protected:
    void Start() override;
    void Update() override;

private:
    // The player's position minus the held ball's, level (y = 0), not normalised; zero
    // without a player or a ball.
    platform::engine::Vec3 TargetDirection() const;
    void TurnBallAndCharacter(platform::engine::Vec3 direction);
    void Throw();

    bool _hasBall = false;
    platform::engine::Ref<EnemyThrower> _thrower;
    bool _hasThrower = false;
    platform::engine::Ref<platform::engine::SceneObject> _characterObject;
    platform::engine::Ref<platform::engine::SceneObject> _playerTarget;
    float _throwCountdownTimer = 0;
    float _heldCountDownTimer = 0;
    bool _heldTimerActive = false;
};

}  // namespace breakroom::game

/*
 * Drives the enemy's aim-and-throw cycle from per-frame countdowns. Update runs the throw
 * countdown, whose expiry opens a hold; during the hold it keeps turning ball and character, and
 * at its end Throw launches the ball and draws the next throw countdown, which closes the loop. A
 * thrower must be provided and the ball flag set, or Update does nothing. The first throw also
 * needs a reset or SetThrowTimerToMinValue, as both countdowns start at 0, which means stopped.
 */
#include "game/minigames/dodgeball/EnemyBrain.h"

#include <algorithm>

#include "game/minigames/dodgeball/EnemyThrower.h"
#include "platform/character/PlayerHook.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::engine::Quat;
using platform::engine::Vec2;
using platform::engine::Vec3;

namespace {
constexpr float kMinimumDistancePower = 0.2f;
}  // namespace

void EnemyBrain::ProvideThrower(EnemyThrower* thrower) {
    _thrower = thrower;
    _hasThrower = true;
}

// Keeps the scene object rather than the transform; a null transform clears the character, and
// turning then affects the ball alone.
void EnemyBrain::ProvideCharacterTransform(platform::engine::Transform* transform) {
    _characterObject = transform ? &transform->gameObject() : nullptr;
}

void EnemyBrain::OverrideThrowAndHeldTimerValues(Vec2 minMaxThrowTimerRange,
                                                 Vec2 minMaxHeldTimerRange) {
    throwTimerRange = minMaxThrowTimerRange;
    heldTimeBeforeFireRange = minMaxHeldTimerRange;
}

void EnemyBrain::SetThrowTimerToMinValue() {
    _throwCountdownTimer = platform::engine::kEpsilon;
}

void EnemyBrain::ResetTeleportTimer() {
    _throwCountdownTimer = world().random.Range(throwTimerRange.x, throwTimerRange.y);
}

void EnemyBrain::ResetHeldInHandTimer() {
    _heldCountDownTimer =
        world().random.Range(heldTimeBeforeFireRange.x, heldTimeBeforeFireRange.y);
}

void EnemyBrain::Start() {
    if (platform::engine::Transform* player =
            platform::character::PlayerHook::PlayerTransform(world()))
        _playerTarget = &player->gameObject();
    else
        world().log.Warning("EnemyBrain '{}' finds no player to aim at", gameObject().Path());
    _hasBall = true;
}

void EnemyBrain::Update() {
    // Without a ball or a thrower both countdowns freeze at their present value and resume from
    // there later.
    if (!_hasBall || !_hasThrower)
        return;
    const float dt = world().time.deltaTime();

    // With 0.01 s left and a 0.016 s frame the countdown drops to -0.006 and fires. It then stays
    // at or below 0, so this guard prevents a second firing until it is set again.
    if (_throwCountdownTimer > 0) {
        _throwCountdownTimer -= dt;
        if (_throwCountdownTimer <= 0) {
            _heldTimerActive = true;
            ResetHeldInHandTimer();
            onHeldTimerStart.Invoke();
            if (EnemyThrower* thrower = _thrower.Get())
                thrower->TrySetHighlightMode(true);
        }
    }

    // The hold already runs in the frame it began.
    if (_heldTimerActive && _heldCountDownTimer > 0) {
        _heldCountDownTimer -= dt;
        // Negated, the vector runs from the player to the ball, the reverse of the one Throw
        // launches along.
        TurnBallAndCharacter(-TargetDirection());
        if (_heldCountDownTimer <= 0) {
            _heldTimerActive = false;
            Throw();
        }
    }
}

Vec3 EnemyBrain::TargetDirection() const {
    const EnemyThrower* thrower = _thrower.Get();
    const platform::engine::Transform* ball = thrower ? thrower->ThrowableTransform() : nullptr;
    const platform::engine::SceneObject* player = _playerTarget.Get();
    if (!ball || !player)
        return Vec3::Zero();
    Vec3 d = player->transform().position() - ball->position();
    d.y = 0;
    return d;
}

void EnemyBrain::TurnBallAndCharacter(Vec3 direction) {
    if (direction == Vec3::Zero())
        return;
    if (EnemyThrower* thrower = _thrower.Get()) {
        // The arguments are in the opposite order to the character's below: the ball's forward
        // axis goes up and the level direction is its up reference.
        if (platform::engine::Transform* ball = thrower->ThrowableTransform())
            ball->SetLocalRotation(Quat::LookRotation(Vec3::Up(), direction));
    }
    if (platform::engine::SceneObject* character = _characterObject.Get()) {
        const Vec3 facing = Vec3(direction.x, 0, direction.z).Normalized();
        character->transform().SetLocalRotation(Quat::LookRotation(facing, Vec3::Up()));
    }
}

void EnemyBrain::Throw() {
    const Vec3 direction = TargetDirection();
    float power = 0;
    if (useWhatMethodTemporaryVar) {
        power = world().random.Range(unitInterValRangeForThrows.x, unitInterValRangeForThrows.y);
    } else {
        // With a full-power distance of 10, a player 5 m away gives 0.5, one 1 m away gives 0.1
        // raised to 0.2, and one 25 m away is capped at 1.
        const float full = enemyMaxThrowForce.Value();
        // A distance of full power 0 is beyond any reach: throw at full power.
        power =
            full > 0 ? std::clamp(direction.Magnitude() / full, kMinimumDistancePower, 1.0f) : 1.0f;
    }
    if (EnemyThrower* thrower = _thrower.Get()) {
        thrower->NormalizedThrowWithinRandomArc(direction, power);
        thrower->TrySetHighlightMode(false);
    }
    onThrown.Invoke();
    // Drawn after the listeners have run, so it replaces any throw countdown they set.
    ResetTeleportTimer();
}

}  // namespace breakroom::game

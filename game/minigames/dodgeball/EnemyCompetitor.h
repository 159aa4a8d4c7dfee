#pragma once
// EnemyCompetitor: the computer's side, driven by its EnemyBrain (on a scene object of its own
// inside the enemy) through an EnemyThrower. The brain's rise pins the enemy at its aiming
// point; its throw unpins it and starts the dodge cooldown. A hit sends the brain's object to
// sleep until the hit flash ends, when the enemy rises again at once, immune through a second,
// quick flash.

#include <string>

#include "game/minigames/dodgeball/BaseCompetitor.h"
#include "game/minigames/dodgeball/LevelData.h"

namespace breakroom::game {

class CharacterIdentity;
class EnemyBrain;
class EnemyThrower;
class Throwable;

class EnemyCompetitor : public BaseCompetitor {
public:
    using BaseCompetitor::HitEmissionTween;

    platform::engine::Ref<EnemyBrain> brain;
    platform::engine::Ref<platform::character::HandReachAction> leftHandAction;
    platform::engine::Ref<platform::character::HandReachAction> rightHandAction;
    // The quick flash after the hit flash: seconds and pulses.
    float quickTeleportGraceTimeEmissionTween = 0.2f;
    int quickTeleportHitEmissionLoops = 4;
    // Seconds after a throw before RunDodge may make the enemy rise again.
    FloatReference teleportCooldownTime = 1.0f;
    // The name tag exists; carries the enemy's display name.
    platform::engine::WiredEvent<std::string> onEnemyIdConfigured;

    // The thrower as the enemy's, or nullptr when it is another kind.
    EnemyThrower* GetEnemyThrower() const;

    // The thrower holds `ball`, and the ball ignores this enemy's own body.
    void ProvideThrowable(Throwable* ball);
    // Applies a level's tuning to brain and thrower, reading each float reference once.
    void OverrideBrainAndThrowerValues(const LevelData& levelData);
    // The transform of the object the position constraint pins (nullptr without one).
    platform::engine::Transform* BallPositionConstraintTransform() const;
    // Source 0 of the position constraint := `transform`'s object, weight 1.
    void ChangePositionConstraintSource(platform::engine::Transform& transform);
    // The hands' reach targets.
    void SetEnemyHands(platform::engine::SceneObject* left, platform::engine::SceneObject* right);
    // Activates or deactivates the brain's scene object.
    void SetBrainActive(bool active);
    // The brain's hold countdown is drawn again from its hold range.
    void ResetHeldTimer();
    // Makes the enemy rise to aim at once, when it stands, is not aiming, and the dodge
    // cooldown since its last throw has run out. For scene scripting.
    void RunDodge();
    // Starts the dodge cooldown again (RunDodge refused until it runs out).
    void ResetRunDodgeTimer();

    CharacterIdentity* GetCharacterIdentity() const { return _characterIdentity.Get(); }
    bool IsAiming() const { return _isAiming; }
    bool CanDodge() const { return _canTeleportDodgeChance; }

    void OnFall() override;
    void Kill() override;
    // The flash ends by waking the brain so the enemy rises at once, then a quick flash keeps
    // it immune a little longer. The argument is not used.
    void HitEmissionTween(Callback callback) override;

protected:
    void Start() override;
    void Update() override;
    void OnAimStart() override;
    void OnReleased() override;
    void ConfigureIdentity() override;

private:
    void OnHitFlashEnded();

    platform::engine::Ref<platform::engine::SceneObject> _brainObjectCache;
    float _teleportCooldownTimer = 0;
    bool _isAiming = false;
    bool _canTeleportDodgeChance = false;
    bool _hasAddedListeners = false;
    platform::engine::Ref<CharacterIdentity> _characterIdentity;
};

}  // namespace breakroom::game

#pragma once
// DodgeBallGameManager: the one match manager of the dodgeball scene. At the first frame it
// picks the level's tuning, spawns a random enemy at the spawn point, ties it to the ball, the
// camera group, its aiming point and hands, the player and the screens, and hides it while the
// opening model-swap show runs; when the show ends the enemy appears and the start button
// works again. The start event switches the enemy's brain and the player's input on. Hits take
// hearts off the match screen; the first knock-out ends the match for good:
//
//   Readying -(show ends)-> Waiting for start -(start event)-> Playing -(knock-out)-> Over
//
// At the end it dispatches onGameplayCompleteEventID, then raises onGameWon and dispatches
// onGameOverWonEventID, or raises onGameLost and dispatches onGameOverLostEventID, each once.
// What follows (the result screen, the next scene) is scene scripting listening to these.

#include <string>

#include "game/foundation/LazySingleton.h"
#include "game/minigames/dodgeball/LevelData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::platform::camera {
class CameraTargetGroup;
}  // namespace breakroom::platform::camera

namespace breakroom::game {

class EnemiesData;
class EnemyCompetitor;
class GameplayWindow;
class HomeWindow;
class LevelsData;
class PlayerCompetitor;
class SwapCharacterModel;
class Throwable;

class DodgeBallGameManager : public LazySingleton<DodgeBallGameManager> {
public:
    // The heart icon a hit removes is floor(health fraction before the hit / kHeartFraction) - 1,
    // worked in 32-bit floats: with three hit points 2, then 1, then 0.
    static constexpr float kHeartFraction = 0.33333334f;

    platform::engine::Ref<EnemiesData> enemyData;
    platform::engine::Ref<LevelsData> levelsData;
    platform::engine::Ref<SwapCharacterModel> swapCharacterModel;
    // Frames the action; the enemy's aiming pin joins it.
    platform::engine::Ref<platform::camera::CameraTargetGroup> gameplayTargetGroup;
    // Where the enemy is placed, and which way it faces.
    platform::engine::Ref<platform::engine::SceneObject> enemySpawnPoint;
    platform::engine::Ref<PlayerCompetitor> player;
    platform::engine::Ref<Throwable> enemyThrowable;
    // The point the enemy is pinned to while it aims.
    platform::engine::Ref<platform::engine::SceneObject> enemyBehindTransform;
    platform::engine::Ref<platform::engine::SceneObject> enemyLeftHandHandle;
    platform::engine::Ref<platform::engine::SceneObject> enemyRightHandHandle;
    platform::engine::Ref<HomeWindow> homeWindow;
    platform::engine::Ref<GameplayWindow> gameplayWindow;
    // Names on the named-event bus.
    std::string onStartGameEventID;
    std::string onGameplayCompleteEventID;
    std::string onGameOverWonEventID;
    std::string onGameOverLostEventID;
    // The global variable that receives the level's dodge chance for scene scripting.
    platform::vscript::VariableReference dodgeChanceProperty;
    platform::engine::WiredEvent<> onGameWon;
    platform::engine::WiredEvent<> onGameLost;

    // The spawned enemy, nullptr before the first frame or when none could be spawned.
    EnemyCompetitor* Enemy() const { return _enemy.Get(); }
    const LevelData& CurrentLevelData() const { return _levelData; }
    bool IsGameOver() const { return _isGameOver; }
    bool HasPlayerWon() const { return _hasPlayerWon; }
    bool HasEnemyProvided() const { return _hasEnemyProvided; }

    // The heart icon a hit removes, for a side with `healthBeforeHit` of its hit points left.
    static int HeartToRemove(float healthBeforeHit);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PrepareEnemy(EnemyCompetitor& enemy);
    void WriteDodgeChance();
    void OnCompleteSwap();
    void OnStartGameplay(platform::engine::SceneObject* invoker);
    void OnPlayerHit();
    void OnEnemyHit();
    void OnPlayerKilled();
    void OnEnemyKilled();
    void GameOver();
    void Dispatch(const std::string& name);

    LevelData _levelData;
    platform::engine::Ref<EnemyCompetitor> _enemy;
    bool _isGameOver = false;
    bool _hasPlayerWon = false;
    bool _hasEnemyProvided = false;
    bool _hasAddedListeners = false;
};

}  // namespace breakroom::game

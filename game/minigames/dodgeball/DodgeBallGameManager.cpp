/*
 * Runs one dodgeball match from the opening show to the result. Start picks the level tuning,
 * spawns and prepares a hidden enemy and launches the model-swap show; OnCompleteSwap then reveals
 * the enemy and unlocks the start button. The start event wakes the enemy's brain and the player's
 * thrower, hits take hearts off the gameplay window, and the first kill leads to GameOver, which
 * stops both sides and announces the result. Awake has to attach the show's listener before Start
 * launches it.
 */
#include "game/minigames/dodgeball/DodgeBallGameManager.h"

#include <cmath>

#include "game/minigames/dodgeball/EnemiesData.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/GameplayWindow.h"
#include "game/minigames/dodgeball/HomeWindow.h"
#include "game/minigames/dodgeball/LevelsData.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/dodgeball/SwapCharacterModel.h"
#include "game/minigames/dodgeball/Throwable.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/engine/World.h"
#include "platform/vscript/EventBus.h"
#include "platform/vscript/ScriptError.h"

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::Vec3;
using platform::vscript::EventBus;
using Subscriber = EventBus::Subscriber;

// Gives one less than the number of whole hearts left. Health of 2.5 times kHeartFraction floors
// to 2 and gives 1; health below one kHeartFraction gives -1.
int DodgeBallGameManager::HeartToRemove(float healthBeforeHit) {
    return static_cast<int>(std::floor(healthBeforeHit / kHeartFraction)) - 1;
}

void DodgeBallGameManager::Awake() {
    EventBus::Of(world()).Subscribe(
        onStartGameEventID, Subscriber::Bind<&DodgeBallGameManager::OnStartGameplay>(*this));
    if (SwapCharacterModel* swap = swapCharacterModel.Get()) {
        // The show may outlive this manager: the listener checks it is still there.
        Ref<DodgeBallGameManager> self(this);
        swap->onCompleteRandomModelSwap.Add([self] {
            if (DodgeBallGameManager* m = self.Get())
                m->OnCompleteSwap();
        });
    } else {
        world().log.Error(
            "DodgeBallGameManager '{}' has no model-swap show; the enemy stays "
            "hidden and the start button as it is",
            gameObject().Path());
    }
}

void DodgeBallGameManager::OnDestroy() {
    // The Subscriber is built from the same method and object as in Awake, so that it matches the
    // entry made there. A bus that is already shutting down is left alone.
    EventBus& bus = EventBus::Of(world());
    if (!bus.IsShuttingDown())
        bus.Unsubscribe(onStartGameEventID,
                        Subscriber::Bind<&DodgeBallGameManager::OnStartGameplay>(*this));
}

void DodgeBallGameManager::Start() {
    if (LevelsData* levels = levelsData.Get())
        _levelData = levels->GetCurrentLevelData();
    else
        world().log.Error("DodgeBallGameManager '{}' has no levels data; default tuning is used",
                          gameObject().Path());

    SceneObject* spawnPoint = enemySpawnPoint.Get();
    if (EnemiesData* enemies = enemyData.Get()) {
        const Vec3 at = spawnPoint ? spawnPoint->transform().position() : Vec3{};
        _enemy = enemies->SpawnRandomEnemy(at);
    } else {
        world().log.Error("DodgeBallGameManager '{}' has no enemy catalogue", gameObject().Path());
    }

    // Reads _levelData, so it has to follow the level lookup above.
    WriteDodgeChance();

    if (EnemyCompetitor* enemy = _enemy.Get())
        PrepareEnemy(*enemy);
    else
        world().log.Error("DodgeBallGameManager '{}' has no enemy to play against",
                          gameObject().Path());

    // The show starts last: had it ended before PrepareEnemy set _hasEnemyProvided, OnCompleteSwap
    // would return early and leave the enemy hidden.
    if (SwapCharacterModel* swap = swapCharacterModel.Get())
        swap->ExecuteRandomCharacterSwap();
}

void DodgeBallGameManager::WriteDodgeChance() {
    if (!dodgeChanceProperty.IsSet()) {
        world().log.Warning("DodgeBallGameManager '{}' names no variable for the dodge chance",
                            gameObject().Path());
        return;
    }
    const float chance = _levelData.DodgeEnemyChance.Value();
    // A failed write is logged and goes no further, so Start still prepares the enemy.
    try {
        dodgeChanceProperty.Set(&gameObject(), platform::vscript::Value(chance));
    } catch (const platform::vscript::ScriptError& e) {
        world().log.Error("DodgeBallGameManager '{}' cannot write the dodge chance to {}: {}",
                          gameObject().Path(), dodgeChanceProperty.Describe(&gameObject()),
                          e.what());
    }
}

void DodgeBallGameManager::PrepareEnemy(EnemyCompetitor& enemy) {
    // Locked until OnCompleteSwap, so that this button cannot start a match while the enemy is
    // still hidden.
    if (HomeWindow* home = homeWindow.Get())
        home->SetButtonInteractivity(false);

    // The listeners below hold a Ref and not a bare pointer, because the enemy and the player may
    // outlive this manager.
    Ref<DodgeBallGameManager> self(this);
    enemy.onEnemyIdConfigured.Add([self](std::string name) {
        if (DodgeBallGameManager* m = self.Get())
            if (GameplayWindow* window = m->gameplayWindow.Get())
                window->PopulateEnemyName(std::move(name));
    });

    enemy.ProvideThrowable(enemyThrowable.Get());
    enemy.OverrideBrainAndThrowerValues(_levelData);
    if (SceneObject* spawnPoint = enemySpawnPoint.Get())
        enemy.transform().SetLocalRotation(spawnPoint->transform().rotation());

    if (platform::engine::Transform* pin = enemy.BallPositionConstraintTransform()) {
        if (auto* group = gameplayTargetGroup.Get())
            group->AddMember(*pin, 1, 1);
    }
    if (SceneObject* behind = enemyBehindTransform.Get())
        enemy.ChangePositionConstraintSource(behind->transform());

    PlayerCompetitor* p = player.Get();
    if (p) {
        enemy.SetCharacterLookAtTarget(p->PossibleHeadMuscle());
        p->SetCharacterLookAtTarget(enemy.PossibleHeadMuscle());
    } else {
        world().log.Error("DodgeBallGameManager '{}' has no player", gameObject().Path());
    }
    enemy.SetEnemyHands(enemyLeftHandHandle.Get(), enemyRightHandHandle.Get());

    // Hidden during the opening show.
    enemy.gameObject().SetActive(false);

    // Keeps a repeated call from adding a second set of listeners, with which one hit would be
    // handled twice.
    if (!_hasAddedListeners) {
        enemy.onCharacterHit.Add([self] {
            if (DodgeBallGameManager* m = self.Get())
                m->OnEnemyHit();
        });
        enemy.onKillStart.Add([self] {
            if (DodgeBallGameManager* m = self.Get())
                m->OnEnemyKilled();
        });
        if (p) {
            p->onCharacterHit.Add([self] {
                if (DodgeBallGameManager* m = self.Get())
                    m->OnPlayerHit();
            });
            p->onKillStart.Add([self] {
                if (DodgeBallGameManager* m = self.Get())
                    m->OnPlayerKilled();
            });
        }
        _hasAddedListeners = true;
    }
    _hasEnemyProvided = true;
}

void DodgeBallGameManager::OnCompleteSwap() {
    if (SwapCharacterModel* swap = swapCharacterModel.Get())
        swap->gameObject().SetActive(false);
    // Without a prepared enemy the start button is not unlocked.
    if (!_hasEnemyProvided)
        return;
    if (EnemyCompetitor* enemy = _enemy.Get())
        enemy->gameObject().SetActive(true);
    if (HomeWindow* home = homeWindow.Get())
        home->SetButtonInteractivity(true);
}

// A missing enemy is logged and a missing player or window is skipped; whatever is present still
// starts.
void DodgeBallGameManager::OnStartGameplay(SceneObject* /*invoker*/) {
    if (EnemyCompetitor* enemy = _enemy.Get())
        enemy->SetBrainActive(true);
    else
        world().log.Error("DodgeBallGameManager '{}': the match starts without an enemy",
                          gameObject().Path());
    if (PlayerCompetitor* p = player.Get())
        p->StartThrower();
    if (GameplayWindow* window = gameplayWindow.Get())
        window->Unfade();
}

void DodgeBallGameManager::OnPlayerHit() {
    if (_isGameOver)
        return;
    PlayerCompetitor* p = player.Get();
    if (!p)
        return;
    // HeartToRemove expects the health from before the hit, so this has to run before the damage
    // is taken off.
    if (GameplayWindow* window = gameplayWindow.Get())
        window->DeactivatePlayerLive(HeartToRemove(p->HealthLeftUnitInterval()));
    // The enemy draws a fresh hold time, so it does not let go at once after scoring.
    if (EnemyCompetitor* enemy = _enemy.Get())
        enemy->ResetHeldTimer();
}

void DodgeBallGameManager::OnEnemyHit() {
    if (_isGameOver)
        return;
    EnemyCompetitor* enemy = _enemy.Get();
    if (!enemy)
        return;
    if (GameplayWindow* window = gameplayWindow.Get())
        window->DeactivateEnemyLive(HeartToRemove(enemy->HealthLeftUnitInterval()));
}

void DodgeBallGameManager::OnEnemyKilled() {
    if (_isGameOver)
        return;
    // Set before GameOver, which reads it to choose between the won and lost events.
    _hasPlayerWon = true;
    GameOver();
}

void DodgeBallGameManager::OnPlayerKilled() {
    if (_isGameOver)
        return;
    _hasPlayerWon = false;
    GameOver();
}

void DodgeBallGameManager::GameOver() {
    // Set first, so that a hit or kill raised during the steps below returns at once and cannot
    // start a second GameOver.
    _isGameOver = true;
    if (EnemyCompetitor* enemy = _enemy.Get()) {
        enemy->SetBrainActive(false);
        enemy->SetThrowableEnabled(false);
    }
    if (PlayerCompetitor* p = player.Get()) {
        p->SetThrowableEnabled(false);
        p->SetThrowerObjectActive(false);
    }
    // Completion is announced before the result, and for either result the manager's own event
    // fires before the one on the bus.
    Dispatch(onGameplayCompleteEventID);
    if (_hasPlayerWon) {
        onGameWon.Invoke();
        Dispatch(onGameOverWonEventID);
    } else {
        onGameLost.Invoke();
        Dispatch(onGameOverLostEventID);
    }
}

// Sends this manager's object along with the event, as the invoker that a subscriber such as
// OnStartGameplay is given.
void DodgeBallGameManager::Dispatch(const std::string& name) {
    EventBus::Of(world()).Dispatch(name, &gameObject());
}

}  // namespace breakroom::game

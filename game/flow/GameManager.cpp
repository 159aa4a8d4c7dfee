/*
 * Raises the events of a scene's start, play and result, and keeps the level number in a global
 * script variable. Creation and start events come from the engine's callbacks; later phases are
 * entered by calls from outside. A won play raises the level through LevelsManager before the win
 * is announced, so listeners read the new level.
 */
#include "game/flow/GameManager.h"

#include <cmath>
#include <limits>
#include <optional>

#include "game/flow/MiniGamesData.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {

using namespace platform::engine;
using platform::vscript::GlobalVariables;

void GameManager::Awake() {
    OnCreated.Invoke();
}

void GameManager::Start() {
    OnStart.Invoke();
    StartRoutine(AfterStart());
}

Routine GameManager::AfterStart() {
    co_await WaitEndOfFrame{};
    OnAfterStart.Invoke();
}

void GameManager::StartGameLoop() {
    _gamePlayStarted = false;
    _gameLoopStarted = true;
    _gamePlayEnded = false;
    OnGameLoopStart.Invoke();
    world().log.Info("Starting game loop");
}

void GameManager::StarGamePlay() {
    _gameLoopStarted = false;
    _gamePlayEnded = false;
    _gamePlayStarted = true;
    OnGamePlayStart.Invoke();
}

void GameManager::EndGamePlay() {
    // _gamePlayEnded is left alone, so a result reported after this still counts.
    OnGamePlayEnd.Invoke();
}

void GameManager::PlayerWon(bool won) {
    if (_gamePlayEnded)
        return;
    // Set before any event, so a repeated or nested call cannot raise the level twice;
    // StartGameLoop and StarGamePlay clear it.
    _gamePlayEnded = true;
    world().log.Info("Ending Game");
    if (!won) {
        OnPlayerLose.Invoke();
        return;
    }
    if (LevelsManager* levels = LevelsManager::Instance()) {
        levels->IncreaseLevel();
    } else {
        world().log.Error(
            "A won play cannot raise the level: there is no LevelsManager in the scene");
    }
    OnPlayerWon.Invoke();
}

void GameManager::LoadNextLevel() {
    if (MiniGamesData* catalogue = MiniGamesData::Instance()) {
        catalogue->StartNewLevel(1);
    } else {
        world().log.Error("No level can start: the data asset \"{}\" is missing",
                          MiniGamesData::kResourceName);
    }
}

std::int32_t LevelsManager::CurrentLevel() {
    World* w = World::Current();
    if (!w)
        return 0;
    const std::optional<float> n =
        GlobalVariables::Of(*w).Get(kCurrentLevelVariable).ConvertNumber();
    if (!n || std::isnan(*n))
        return 0;
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // As a float, 2147483647 rounds up to 2147483648, so the test needs >=; the next float below,
    // 2147483520, still fits.
    if (*n >= static_cast<float>(kMax))
        return kMax;
    if (*n <= static_cast<float>(kMin))
        return kMin;
    // Ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return platform::vscript::RoundToInt32HalfToEven(*n).value_or(0);
}

void LevelsManager::SetCurrentLevel(std::int32_t level) {
    if (World* w = World::Current())
        GlobalVariables::Of(*w).Set(kCurrentLevelVariable, level);
}

void LevelsManager::IncreaseLevel() {
    const std::int32_t level = CurrentLevel();
    // At the maximum the level stays put, as adding one would overflow; the event is still raised.
    SetCurrentLevel(level == std::numeric_limits<std::int32_t>::max() ? level : level + 1);
    onLevelChanged.Invoke();
}

}  // namespace breakroom::game

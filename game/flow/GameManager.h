#pragma once
// The spine of a play: three process-wide game-loop flags, and the wired events the scene's
// content reacts to. Content calls its operations; the first result of a play counts, and a
// win raises the level counter before the won event, so listeners already see the new level.

#include "game/foundation/LazySingleton.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Event.h"

namespace breakroom::game {

class GameManager : public LazySingleton<GameManager> {
public:
    platform::engine::WiredEvent<> OnCreated, OnStart, OnAfterStart, OnGameLoopStart,
        OnGamePlayStart, OnGamePlayEnd, OnPlayerWon, OnPlayerLose;

    static bool GameLoopStarted() { return _gameLoopStarted; }
    static bool GamePlayStarted() { return _gamePlayStarted; }
    static bool GamePlayEnded() { return _gamePlayEnded; }

    void StartGameLoop();
    void StarGamePlay();  // (sic) the name content wires to
    void EndGamePlay();
    // The first result after the last StartGameLoop or StarGamePlay counts; later ones are
    // ignored. A win raises the level before OnPlayerWon.
    void PlayerWon(bool won);
    // Both start a new level of one minigame; Restart keeps the level counter.
    void LoadNextLevel();
    void Restart() { LoadNextLevel(); }

protected:
    void Awake() override;
    void Start() override;

private:
    platform::engine::Routine AfterStart();

    static inline bool _gameLoopStarted = false;
    static inline bool _gamePlayStarted = false;
    static inline bool _gamePlayEnded = false;
    static inline platform::engine::ClassStateReset _flagsReset{
        [] { _gameLoopStarted = _gamePlayStarted = _gamePlayEnded = false; }};
};

// The global variable holding the player's leaderboard rank (1 is the top; negative or absent:
// no rank yet), kept across restarts like the level counter. The leaderboard writes it, the
// salary reads it.
inline constexpr const char* kLeaderboardRankVariable = "LeaderboardRank";

// Owner of the level counter, which lives in the global variable "CurrentLevel" so that
// content sees each change at once.
class LevelsManager : public LazySingleton<LevelsManager> {
public:
    static constexpr const char* kCurrentLevelVariable = "CurrentLevel";

    platform::engine::WiredEvent<> onLevelChanged;

    // The variable rounded to the nearest int (halves to even); 0 when absent or not a number.
    // A number beyond the 32-bit range reads as the nearest end of it: the variable holds a
    // float, so the largest level, 2147483647, is stored as 2^31.
    static std::int32_t CurrentLevel();
    static void SetCurrentLevel(std::int32_t level);

    // One level more; at the largest level it stays there.
    void IncreaseLevel();
};

}  // namespace breakroom::game

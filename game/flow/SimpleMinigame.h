#pragma once
// A minigame's logic for content: the scene or template wires its own play to it. It starts
// the play (GameManager.StarGamePlay and the minigame's start) on its first frame or on
// StartPlay, takes the result from Win, Lose or ReportResult, reports it once to
// GameManager.PlayerWon, raises onWon or onLost, and after `nextGameDelay` seconds of scaled
// time loads the next minigame of the level (or the menu) through the catalogue.
//
// With the screens of the loop after a result, `nextGameDelay` is negative: `resultEventDelay`
// seconds after the result the minigame dispatches `wonEventName` or `lostEventName` on the
// named-event bus (the end screen opens on it), and the screens' last event
// (onCompleteOrRewardWindowClosed) has its actions call LoadNextGame. The next minigame
// loads once per result, however often it is asked for.

#include <string>

#include "game/flow/MinigameManager.h"
#include "platform/engine/Event.h"

namespace breakroom::game {

class SimpleMinigame : public MinigameManager {
public:
    // The global variable that holds the seconds (scaled game time) of the play so far, kept
    // up to date each frame while it runs and set last as its result is reported (before
    // onWon / onLost): what the analytics event "level_ended" sends as its play time,
    // whichever part of the minigame's content sends it.
    static constexpr const char* kPlayTimeVariable = "LevelPlayTime";

    bool startOnStart = true;
    // Seconds from the result to loading the next minigame; negative: content calls
    // LoadNextGame itself.
    float nextGameDelay = 1.5f;
    // Named events dispatched after a win and after a loss (none when empty), and the seconds
    // of scaled time from the result to them.
    std::string wonEventName;
    std::string lostEventName;
    float resultEventDelay = 1.0f;
    platform::engine::WiredEvent<> onGameStarted;
    platform::engine::WiredEvent<> onGameEnded;
    platform::engine::WiredEvent<> onWon;
    platform::engine::WiredEvent<> onLost;

    void StartPlay();
    // The first result after StartPlay counts; later ones are ignored (logged).
    void ReportResult(bool won);
    void Win() { ReportResult(true); }
    void Lose() { ReportResult(false); }
    void LoadNextGame();

    bool resultReported() const { return _reported; }
    bool lastResult() const { return _won; }

    void ProgressChanged(platform::engine::SceneObject*) override {}
    void GameStarted() override;
    void GameEnded() override;
    void Initialize() override {}

protected:
    void Start() override;
    void Update() override;

private:
    platform::engine::Routine NextGameAfterDelay();
    void SetPlayTime();
    platform::engine::Routine ResultEventAfterDelay(std::string name);

    bool _reported = false;
    bool _nextLoaded = false;
    float _startTime = 0;
    bool _playing = false;
    bool _won = false;
};

}  // namespace breakroom::game

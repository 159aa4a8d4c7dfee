/*
 * Runs one play of a minigame from its start to its result and on to the next game. StartPlay
 * clears the state of the last play and starts the clock, Update republishes the elapsed time
 * while the play runs, and ReportResult closes the play and starts up to two delayed routines.
 * _reported lets one result through per play and _nextLoaded one request for the next game;
 * StartPlay resets both.
 */
#include "game/flow/SimpleMinigame.h"

#include "game/flow/GameManager.h"
#include "game/flow/MiniGamesData.h"
#include "platform/vscript/EventBus.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {

using namespace platform::engine;

void SimpleMinigame::Start() {
    // A result reported before the first frame (content that decides at once) stands: starting
    // the play now would forget it and let a second result count.
    if (startOnStart && !_reported)
        StartPlay();
}

void SimpleMinigame::Update() {
    if (_playing)
        SetPlayTime();
}

void SimpleMinigame::SetPlayTime() {
    platform::vscript::GlobalVariables::Of(world()).Set(
        kPlayTimeVariable, platform::vscript::Value(world().time.time() - _startTime));
}

// Flags and clock are set before the manager and StartGame are called, so a result reported from
// inside those calls counts for this play and is not wiped afterwards.
void SimpleMinigame::StartPlay() {
    _reported = false;
    _nextLoaded = false;
    _startTime = world().time.time();
    _playing = true;
    SetPlayTime();
    if (GameManager* manager = GameManager::Instance()) {
        manager->StarGamePlay();
    } else {
        world().log.Error("The minigame on '{}' starts without a GameManager in the scene",
                          gameObject().Path());
    }
    StartGame(&gameObject());
}

void SimpleMinigame::GameStarted() {
    onGameStarted.Invoke();
}

void SimpleMinigame::GameEnded() {
    onGameEnded.Invoke();
}

void SimpleMinigame::ReportResult(bool won) {
    if (_reported) {
        world().log.Info("The minigame on '{}' already has its result; this one is ignored",
                         gameObject().Path());
        return;
    }
    // Set before the callbacks below run, so a handler that reports again is ignored instead of
    // ending the play twice.
    _reported = true;
    _won = won;
    SetPlayTime();
    _playing = false;
    EndGame(&gameObject());
    if (GameManager* manager = GameManager::Instance()) {
        manager->PlayerWon(won);
    } else {
        world().log.Error(
            "The result of the minigame on '{}' goes nowhere: there is no "
            "GameManager in the scene",
            gameObject().Path());
    }
    if (won) {
        onWon.Invoke();
    } else {
        onLost.Invoke();
    }
    const std::string& event = won ? wonEventName : lostEventName;
    if (!event.empty())
        StartRoutine(ResultEventAfterDelay(event));
    // Both waits count from the result, not one after the other: with the default delays a named
    // event goes out after 1.0 second and the next game loads after 1.5.
    if (nextGameDelay >= 0)
        StartRoutine(NextGameAfterDelay());
}

// Takes the name by value, so the routine keeps its own copy if the member changes during the
// wait.
Routine SimpleMinigame::ResultEventAfterDelay(std::string name) {
    if (resultEventDelay > 0)
        co_await WaitSeconds{resultEventDelay};
    platform::vscript::EventBus::Of(world()).Dispatch(name, &gameObject());
}

Routine SimpleMinigame::NextGameAfterDelay() {
    co_await WaitSeconds{nextGameDelay};
    LoadNextGame();
}

void SimpleMinigame::LoadNextGame() {
    if (_nextLoaded) {
        world().log.Info("The minigame on '{}' has already asked for the next one",
                         gameObject().Path());
        return;
    }
    // Marked before the lookup, so a missing catalogue is logged as an error once per play.
    _nextLoaded = true;
    if (MiniGamesData* catalogue = MiniGamesData::Instance()) {
        catalogue->LoadNextGame();
    } else {
        world().log.Error("No next minigame can load: the data asset \"{}\" is missing",
                          MiniGamesData::kResourceName);
    }
}

}  // namespace breakroom::game

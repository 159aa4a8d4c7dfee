/*
 * Drives one showing of the ladder through two flags: _isLeaderboardPopulated, set once the list
 * is filled, and _hasLadderClimbConcluded, set by the list's completion event. Open fills the list
 * and then schedules the climb, in that order, as StartLadderClimb refuses an unfilled list.
 * Closed resets both flags and clears the rivals, but only when both are set.
 */
#include "game/ui/leaderboard/WindowLeaderBoard.h"

#include "game/foundation/DebugLog.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenRunner.h"

namespace breakroom::game {

using namespace platform;

void WindowLeaderBoard::Awake() {
    world().Service<tween::TweenRunner>().Init();
}

void WindowLeaderBoard::OnDestroy() {
    _pendingStart.Kill();
    // The listener captures this window, so it must leave the list's event before the window goes.
    StopListening();
}

void WindowLeaderBoard::StopListening() {
    if (!_listening)
        return;
    if (ReorderableLeaderboard* list = leaderBoardController.Get())
        list->OnCompleteEvent.Remove(_completeToken);
    // Cleared even when the list is gone, as its event and the token went with it.
    _listening = false;
}

void WindowLeaderBoard::Open() {
    WindowBase::Open();
    ConfigureLeaderboard();
    StartLadderClimb();
}

void WindowLeaderBoard::ConfigureLeaderboard() {
    if (_isLeaderboardPopulated)
        return;
    ReorderableLeaderboard* list = leaderBoardController.Get();
    if (!list) {
        world().log.Error("The leaderboard window on '{}' has no leaderBoardController",
                          gameObject().Path());
        // The populated flag stays false here, so the StartLadderClimb that follows in Open only
        // logs, and a later Open tries again.
        return;
    }
    list->ReconfigureForActorsCount(numberOfCompetitors);
    list->RetrieveCurrentIndex();
    _hasLadderClimbConcluded = false;
    _isLeaderboardPopulated = true;
}

void WindowLeaderBoard::StartLadderClimb() {
    if (!_isLeaderboardPopulated) {
        DebugLog::Warning(world().log, "call the method Configure Leaderboard Beforehand");
        return;
    }
    ReorderableLeaderboard* list = leaderBoardController.Get();
    if (!list)
        return;
    if (!_listening) {
        // Added before the climb is started, because a list without rivals completes inside
        // BeginPlayerLadderClimb itself.
        _completeToken = list->OnCompleteEvent.Add([this] { OnLeaderBoardComplete(); });
        _listening = true;
    }
    // A start still waiting from an earlier open is replaced, not doubled; a climb already
    // running is left to finish.
    _pendingStart.Kill();
    _pendingStart = world()
                        .Service<tween::TweenRunner>()
                        .DelayedCall(
                            0.1f,
                            [this] {
                                // The list is looked up again after the wait, since it may have
                                // been destroyed in the meantime.
                                if (ReorderableLeaderboard* l = leaderBoardController.Get())
                                    l->BeginPlayerLadderClimb();
                            },
                            true)
                        .SetTarget(engine::Ref<engine::Object>(this));
}

void WindowLeaderBoard::OnLeaderBoardComplete() {
    _hasLadderClimbConcluded = true;
    StopListening();
}

void WindowLeaderBoard::Closed() {
    if (!_hasLadderClimbConcluded || !_isLeaderboardPopulated)
        return;
    _hasLadderClimbConcluded = false;
    _isLeaderboardPopulated = false;
    if (ReorderableLeaderboard* list = leaderBoardController.Get())
        list->ClearFunctions();
}

}  // namespace breakroom::game

#pragma once
// WindowLeaderBoard: the window that shows the leaderboard ladder after a won level. Opening
// it fills the list (once per showing) and starts the climb a tenth of a second later (real
// time); the climb's end marks it concluded. Closing a concluded window clears the rivals for
// the next showing; a window closed during its climb keeps its rows and the climb goes on, so
// opening it again neither rebuilds the list nor starts a second climb.

#include <cstdint>

#include "game/ui/leaderboard/ReorderableLeaderboard.h"
#include "game/ui/windows/WindowBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace breakroom::game {

class WindowLeaderBoard : public WindowBase {
public:
    static constexpr std::int32_t kDefaultCompetitors = 150;

    // Editor-set fields.
    platform::engine::Ref<ReorderableLeaderboard> leaderBoardController;
    std::int32_t numberOfCompetitors = kDefaultCompetitors;

    void Open() override;
    void Closed() override;
    // Fills the list unless it is filled for this showing.
    void ConfigureLeaderboard();
    // Starts the climb after 0.1 s of real time; logged and ignored before ConfigureLeaderboard.
    void StartLadderClimb();
    void OnLeaderBoardComplete();

    bool HasLadderClimbConcluded() const { return _hasLadderClimbConcluded; }
    bool IsLeaderboardPopulated() const { return _isLeaderboardPopulated; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopListening();

    bool _hasLadderClimbConcluded = false;
    bool _isLeaderboardPopulated = false;
    // The completion listener while it is added, so that it is added once.
    platform::engine::ListenerToken _completeToken = 0;
    bool _listening = false;
    platform::tween::Tween _pendingStart;
};

}  // namespace breakroom::game

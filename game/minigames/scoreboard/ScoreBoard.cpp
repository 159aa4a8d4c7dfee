/*
 * Passes its rows to the ScoreBoardManager, which writes the table into them, either on request or
 * by a repeating refresh that runs while the board is enabled.
 */
#include "game/minigames/scoreboard/ScoreBoard.h"

#include "game/minigames/scoreboard/ScoreBoardManager.h"

namespace breakroom::game {

using namespace platform;

void ScoreBoard::UpdateScoreBoard(bool updateInNextFrame) {
    if (updateInNextFrame)
        StartRoutine(DrawNextFrame());
    else
        Draw();
}

engine::Routine ScoreBoard::DrawNextFrame() {
    co_await engine::WaitFrame{};
    Draw();
}

void ScoreBoard::Draw() {
    if (ScoreBoardManager* manager = ScoreBoardManager::Instance())
        manager->SortScoreBoard(_scoreTexts);
}

void ScoreBoard::OnEnable() {
    if (!_updateWhenEnabled)
        return;
    if (ScoreBoardManager* manager = ScoreBoardManager::Instance())
        manager->UpdateScoresWhileThereIsFight(_scoreTexts, _updateFrecuency);
}

void ScoreBoard::OnDisable() {
    StopRefresh();
}

void ScoreBoard::OnDestroy() {
    StopRefresh();
}

// The manager's refresh holds a pointer to _scoreTexts, so it has to end before this board goes
// away. Stopping again when no refresh is running does nothing.
void ScoreBoard::StopRefresh() {
    if (ScoreBoardManager* manager = ScoreBoardManager::Instance())
        manager->StopScoreUpdates(_scoreTexts);
}

}  // namespace breakroom::game

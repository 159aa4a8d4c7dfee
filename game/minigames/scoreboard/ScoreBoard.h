#pragma once
// ScoreBoard: a board on screen, its rows top first. It asks the scene's ScoreBoardManager to
// draw the table into its rows, now or on the next frame; with `_updateWhenEnabled` it also
// has the manager refresh it every `_updateFrecuency` seconds while it is enabled.

#include <vector>

#include "game/minigames/scoreboard/Competitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace breakroom::game {

class ScoreBoard : public platform::engine::Component {
public:
    std::vector<ScoreText> _scoreTexts;
    bool _updateWhenEnabled = false;
    float _updateFrecuency = 0.5f;

    void UpdateScoreBoard(bool updateInNextFrame);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::engine::Routine DrawNextFrame();
    void Draw();
    void StopRefresh();
};

}  // namespace breakroom::game

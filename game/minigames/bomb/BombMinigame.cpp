/*
 * Start sizes one round for the current level, sets up the sequence, countdown and fuse bar, and
 * then arms the game. Defuse, Explode and TimeUp lead to End, which accepts one result, stops the
 * countdown, taps and fuse, fires the matching event and reports the result. The linked objects
 * are checked for null before use, and the round goes on without a missing one.
 */
#include "game/minigames/bomb/BombMinigame.h"

#include <algorithm>
#include <cmath>

#include "game/flow/GameManager.h"
#include "game/flow/SimpleMinigame.h"
#include "game/flow/TimerController.h"
#include "game/minigames/bomb/BombSequenceController.h"
#include "game/minigames/bomb/BombTapInput.h"
#include "game/ui/widgets/BarTweenHelper.h"

namespace breakroom::game {

// One row count serves both lists, taken from the longer. With firstLevel 3, level 5 and lists of
// 4 and 2 entries the index is 2, and the pick in Start then uses the last entry of the shorter
// list. Levels below firstLevel give 0.
std::int32_t BombMinigame::TuningIndex(std::int32_t level) const {
    const auto rows = static_cast<std::int32_t>(std::max(levelSteps.size(), levelSeconds.size()));
    return std::clamp(level - firstLevel, 0, std::max(rows - 1, 0));
}

void BombMinigame::Start() {
    const std::int32_t row = TuningIndex(LevelsManager::CurrentLevel());
    const auto pick = [row](const auto& list, auto fallback) {
        if (list.empty())
            return fallback;
        return list[static_cast<std::size_t>(
            std::min<std::int32_t>(row, static_cast<std::int32_t>(list.size()) - 1))];
    };
    _steps = pick(levelSteps, std::int32_t{5});
    _seconds = pick(levelSeconds, 20.0f);
    if (std::isfinite(extraSeconds) && extraSeconds > 0)
        _seconds += extraSeconds;
    if (BombSequenceController* s = sequence.Get()) {
        // Set before the controller is enabled or redrawn, as the draw happens there.
        s->sequencesQty = _steps;
        // Enabling draws the sequence; an already enabled controller draws again.
        if (s->enabled())
            s->UpdateBombSequenceSteps();
        else
            s->SetEnabled(true);
        _drawn = static_cast<std::int32_t>(s->BombSequenceSteps().size());
    } else {
        world().log.Error("{}: BombMinigame has no sequence controller", gameObject().name());
    }
    if (TimerController* t = timer.Get()) {
        t->time = _seconds;
        t->StartTimer();
    }
    if (BarTweenHelper* fuse = fuseBar.Get()) {
        // From empty, one sweep to the end takes the countdown.
        if (platform::ui::Slider* slider = fuse->m_slider.Get())
            slider->SetValue(slider->minValue);
        fuse->tweenTime = _seconds;
        fuse->StartTween();
    }
    if (BombTapInput* taps = tapInput.Get())
        taps->SetAcceptTaps(true);
    // End does nothing until this is true, so it is set before listeners run and the sequence
    // becomes active.
    _armed = true;
    onArmed.Invoke();
    if (BombSequenceController* s = sequence.Get())
        s->SetActive(true);
}

std::int32_t BombMinigame::StepsDone() const {
    const BombSequenceController* s = sequence.Get();
    // With 5 steps drawn and 2 left this gives 3.
    return s ? _drawn - static_cast<std::int32_t>(s->BombSequenceSteps().size()) : 0;
}

void BombMinigame::Defuse() {
    End(true);
}

void BombMinigame::Explode() {
    End(false);
}

void BombMinigame::TimeUp() {
    if (_over)
        return;
    if (BombSequenceController* s = sequence.Get())
        s->SetActive(false);
    End(false);
}

void BombMinigame::End(bool defused) {
    if (_over || !_armed)
        return;
    // Set before the events, so if a listener calls Defuse or Explode, End returns at once.
    _over = true;
    _defused = defused;
    if (TimerController* t = timer.Get())
        t->StopTimer();
    if (BombTapInput* taps = tapInput.Get())
        taps->SetAcceptTaps(false);
    if (BarTweenHelper* fuse = fuseBar.Get())
        fuse->KilTween();
    if (defused)
        onDefused.Invoke();
    else
        onExploded.Invoke();
    if (SimpleMinigame* m = minigame.Get())
        m->ReportResult(defused);
}

}  // namespace breakroom::game

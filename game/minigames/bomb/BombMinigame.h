#pragma once
// BombMinigame: the bomb minigame's rules around the defusing sequence. On its first frame it
// picks the level's tuning (longer sequences and shorter countdowns as the level rises), draws
// the sequence (by enabling the sequence controller), starts the countdown and arms the bomb.
// The scene wires the outcomes to it: Defuse (the sequence's OnBombDiffused) wins, Explode
// (OnBombExplode) and TimeUp (the countdown's end) lose. The first outcome counts; it stops
// the countdown and the taps, raises onDefused or onExploded for the scene's effects and
// reports the result to the minigame. The optional `fuseBar` (a timing bar that leaves taps
// alone) shows the countdown burning down: one sweep over the level's seconds from arming, held
// where it stands at the outcome.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

class BarTweenHelper;
class BombSequenceController;
class BombTapInput;
class SimpleMinigame;
class TimerController;

class BombMinigame : public platform::engine::Component {
public:
    platform::engine::Ref<BombSequenceController> sequence;
    platform::engine::Ref<TimerController> timer;
    platform::engine::Ref<SimpleMinigame> minigame;
    platform::engine::Ref<BombTapInput> tapInput;
    platform::engine::Ref<BarTweenHelper> fuseBar;
    // Tuning by level: entry 0 for `firstLevel` (the level the bomb unlocks at) and below,
    // the last entry for every level past the lists.
    std::int32_t firstLevel = 0;
    std::vector<std::int32_t> levelSteps{3, 4, 5, 5, 6, 7};
    std::vector<float> levelSeconds{25, 22, 20, 18, 16, 14};
    // Seconds added to every level's countdown (the shop's Longer Fuse writes it); below 0
    // counts as 0.
    float extraSeconds = 0;
    platform::engine::WiredEvent<> onArmed;
    platform::engine::WiredEvent<> onDefused;
    platform::engine::WiredEvent<> onExploded;

    void Defuse();
    void Explode();
    void TimeUp();

    bool IsArmed() const { return _armed; }
    bool IsOver() const { return _over; }
    bool Defused() const { return _defused; }
    // The tuning picked for the level played (the countdown with its extra seconds).
    std::int32_t Steps() const { return _steps; }
    float Seconds() const { return _seconds; }
    // Steps of the sequence drawn, and of those the ones done so far.
    std::int32_t StepsDrawn() const { return _drawn; }
    std::int32_t StepsDone() const;
    // The row of the tuning lists for a level.
    std::int32_t TuningIndex(std::int32_t level) const;

protected:
    void Start() override;

private:
    void End(bool defused);

    bool _armed = false;
    bool _over = false;
    bool _defused = false;
    std::int32_t _steps = 0;
    std::int32_t _drawn = 0;
    float _seconds = 0;
};

}  // namespace breakroom::game

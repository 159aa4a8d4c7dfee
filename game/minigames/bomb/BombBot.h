#pragma once
// BombBot: plays the bomb minigame as a person does, with one finger on the screen. Every tap
// goes through the pointer feed (platform/pointer), so it reaches the touch layer, the ray
// from the camera and the part it hits exactly as a person's tap would.
//
// While the bomb is armed it reads the current step from the row on screen (the sequence's
// current step), waits its reaction time, and taps the middle of that part where it shows on
// screen; with a chance that falls with skill it taps another part instead, as a hurried
// person does. A tap that changed nothing (it missed) is tried again after `retrySeconds`.
//
// `skill` (0..1) scales the reaction time and the chance of a wrong part; the draws come from
// the world's Random, so the same seed plays the same game. Pieces left unset are found (the
// first of each kind). Playing allocates nothing per frame.

#include <array>
#include <cstdint>
#include <vector>

#include "game/minigames/bomb/BombSequenceStep.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

class BombMinigame;
class BombPart;
class BombSequenceController;

class BombBot : public platform::engine::Component {
public:
    // 0 plays worst, 1 best; values outside are read as the nearest end.
    float skill = 0.7f;
    // The finger the bot touches with (1 and up are fingers, 0 would be the mouse).
    int pointerId = 1;
    platform::engine::Ref<BombMinigame> minigame;
    platform::engine::Ref<BombSequenceController> sequence;
    // Seconds from seeing a step to tapping, at skill 0 and at skill 1 (each draw varies by a
    // fifth either way).
    platform::engine::Vec2 reactionSeconds{1.4f, 0.35f};
    // The chance per step of tapping a wrong part, at skill 0; none at skill 1.
    float mistakeChance = 0.3f;
    float retrySeconds = 0.6f;

    int Taps() const { return _taps; }
    int WrongTaps() const { return _wrongTaps; }
    float Skill() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void FindPieces();
    BombPart* FindPart(Sequence part);
    // Plans the next tap for the step now shown.
    void Plan(Sequence current);
    bool Tap(Sequence part);

    bool _touching = false;
    bool _reacting = false;
    platform::engine::Vec2 _fingerAt;
    float _timer = 0;
    Sequence _target = Sequence::BlueButton;
    bool _targetWrong = false;
    std::int32_t _seenRemaining = -1;
    int _taps = 0;
    int _wrongTaps = 0;
    std::array<platform::engine::Ref<BombPart>, 7> _parts;
    std::vector<BombPart*> _found;
};

}  // namespace breakroom::game

namespace breakroom::game {

class MinigameBots;

// Makes BombBot the bot of the minigame "Bomb" (see MinigameBots).
void RegisterBombBot(MinigameBots& bots);

}  // namespace breakroom::game

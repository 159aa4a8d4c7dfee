#pragma once
// StapleStackBot: plays Staple Stack as a person does, with one finger. Every tap goes
// through the pointer feed (platform/pointer), so it reaches the touch layer as a person's
// tap would. Once a staple hangs ready it follows the arm's rhythm (the staple is over the
// middle twice per swing) and taps for the next time it will be over the middle after its
// reaction time, early or late by a timing error that shrinks with skill.
//
// `skill` (0..1) scales the reaction time and the timing error; the draws come from the
// world's Random, so the same seed plays the same round. Playing allocates nothing per frame.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

class StapleStackGame;

class StapleStackBot : public platform::engine::Component {
public:
    float skill = 0.7f;
    int pointerId = 1;
    platform::engine::Ref<StapleStackGame> game;
    // Seconds before the bot can act on a staple now ready, at skill 0 and at skill 1.
    platform::engine::Vec2 reactionSeconds{0.45f, 0.15f};
    // The widest timing error (seconds) at skill 0; a tenth of it stays at skill 1.
    float timingError = 0.14f;

    int Taps() const { return _taps; }
    float Skill() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool _touching = false;
    bool _planned = false;
    float _tapAt = 0;  // swing time of the planned tap
    platform::engine::Vec2 _fingerAt;
    int _taps = 0;
};

class MinigameBots;

// Makes StapleStackBot the bot of the minigame "Staple Stack" (see MinigameBots).
void RegisterStapleStackBot(MinigameBots& bots);

}  // namespace breakroom::game

#pragma once
// ScreenBot: gets a bot through the loop's screens the way a player would. A button a player
// takes to go on (an end screen's Continue, a reward's claim, a window's close) carries a
// ScreenBotButton; once some such buttons can be pressed (shown, accepting taps, not covered
// by anything drawn over them, and no popup open: the popup has its own bot), the bot waits a
// reaction time, picks one of them by their weights with the world's Random and taps it
// through the pointer feed, a press on one frame and the release on the next.
//
// A weight of 0 leaves a button to players; weights let content say how often a bot takes an
// offer ("3X" with weight 1 beside "Claim" with weight 3: one time in four).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace breakroom::platform::ui {
class Button;
}

namespace breakroom::game {

class MinigameBots;

// True when a player could press the button now: active, interactable, its canvas groups
// shown and blocking, and the topmost graphic at its centre its own or a child's.
bool CanPress(platform::engine::World& world, platform::ui::Button& button);

// Registers the screen bot as the autoplay's screen bot "screens" (every scene gets one).
void RegisterScreenBot(MinigameBots& bots);

class ScreenBotButton : public platform::engine::Component {
public:
    float weight = 1;
};

class ScreenBot : public platform::engine::Component {
public:
    platform::engine::Vec2 reactionSeconds{0.3f, 0.8f};
    int pointerId = 6;  // a finger of its own: the other screen bots use 7 to 9

    int taps() const { return _taps; }

    static ScreenBot& Attach(platform::engine::World& world);

protected:
    void Update() override;

private:
    bool _down = false;
    platform::engine::Vec2 _at{};
    float _timer = -1;
    int _taps = 0;
    std::vector<platform::ui::Button*> _pressable;
    std::vector<ScreenBotButton*> _marks;
};

}  // namespace breakroom::game

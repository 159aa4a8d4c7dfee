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
#include "platform/pointer/TapBot.h"

namespace breakroom::platform::ui {
class Button;
}

namespace breakroom::game {

class MinigameBots;

// True when a player could press the button now (see platform/pointer/TapBot.h).
using platform::pointer::CanPress;

// Registers the screen bot as the autoplay's screen bot "screens" (every scene gets one).
void RegisterScreenBot(MinigameBots& bots);

class ScreenBotButton : public platform::engine::Component {
public:
    float weight = 1;
};

class ScreenBot : public platform::pointer::TapBot {
public:
    ScreenBot() {
        reactionSeconds = {0.3f, 0.8f};
        pointerId = 6;  // a finger of its own: the other screen bots use 7 to 9
    }

    static ScreenBot& Attach(platform::engine::World& world);

protected:
    void Update() override;

private:
    std::vector<platform::ui::Button*> _pressable;
    std::vector<ScreenBotButton*> _marks;
};

}  // namespace breakroom::game

#pragma once
// PopupBot: gets a bot past the popup the way a player would: once the popup is fully open
// and its buttons can be pressed, it waits a reaction time, then taps the first button that
// is shown and accepts taps (else the close button) through the pointer feed, a press on one
// frame and the release on the next. Hosts that play without a person (the headless
// autoplay, a bot in the window) add one to each scene; Attach does so.

#include "platform/engine/Object.h"
#include "platform/pointer/TapBot.h"

namespace breakroom::platform::ui {
class Button;
}

namespace breakroom::game {

class MinigameBots;
class WindowPopup;

// Registers the popup bot as the autoplay's screen bot "popups" (every scene gets one).
void RegisterPopupBot(MinigameBots& bots);

// reactionSeconds: from the popup being ready to the tap; taps(): popups passed so far.
class PopupBot : public platform::pointer::TapBot {
public:
    PopupBot() {
        reactionSeconds = {0.4f, 0.9f};
        pointerId = 9;
    }

    // A bot on a new object of the world's active scene, unless one is there already.
    static PopupBot& Attach(platform::engine::World& world);
    // The button a player would press now: the first shown, pressable action button, else the
    // close button when shown; nullptr while the popup is not fully open.
    static platform::ui::Button* ButtonToPress(WindowPopup& popup);

protected:
    void Update() override;
};

}  // namespace breakroom::game

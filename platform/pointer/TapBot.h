#pragma once
// TapBot: what every bot that presses interface buttons shares. It taps the way a finger
// does, through FeedPointer: a press at the button's centre on one frame and the release on
// the next (or both in one frame, for a bot that must not let anything else happen in
// between), after a reaction time drawn from `reactionSeconds` with the world's Random and
// counted down in real (unscaled) seconds. A bot derived from it decides only which button and
// when; CanPress tells whether a player could press a button now, and AttachBot finds a
// world's bot or makes one.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::ui {
class Button;
class Selectable;
}  // namespace breakroom::platform::ui

namespace breakroom::platform::pointer {

// True when a player could press the button (or toggle, or any selectable) now: active,
// interactable, its canvas groups shown and blocking, and the topmost graphic at its centre its
// own or a child's.
bool CanPress(engine::World& world, ui::Selectable& button);

// The world's first bot of type T (inactive ones included), else one on a new object named
// `objectName` in the active scene.
template <class T>
T& AttachBot(engine::World& world, std::string objectName) {
    if (T* bot = world.FindFirstObjectByType<T>(true))
        return *bot;
    return world.CreateObject(std::move(objectName)).template AddComponent<T>();
}

class TapBot : public engine::Component {
public:
    // Seconds between a button becoming the one to press and the tap: drawn between x and y.
    engine::Vec2 reactionSeconds{0.4f, 0.9f};
    // The pointer the bot presses with (1 and up are fingers).
    int pointerId = 9;

    // Taps ended so far (a press and its release).
    int taps() const { return _taps; }

protected:
    // Ends a tap pressed on the last frame: true when it did, and the frame is spent.
    bool ReleasePress();
    // The reaction: the first call draws the time and answers false; later calls count it down
    // and answer true once, when it has run out (the next call draws again).
    bool Reacted();
    // Forgets a reaction under way (the button went away).
    void CancelReaction() { _timer = -1; }
    // Draws a reaction time without waiting a frame, for a bot that counts down itself.
    void DrawReaction();
    // Counts the reaction down by this frame's real time: true once it has run out.
    bool CountDown();
    // Sets the time left before the next tap.
    void SetReaction(float seconds) { _timer = seconds; }

    // Presses at the button's centre; ReleasePress ends it on the next frame. False when the
    // button has no rect to press.
    bool Press(ui::Button& button);
    // A quick tap: press and release at the button's centre in the same frame.
    void TapNow(ui::Button& button);

private:
    bool _down = false;
    engine::Vec2 _at{};
    float _timer = -1;
    int _taps = 0;
};

}  // namespace breakroom::platform::pointer

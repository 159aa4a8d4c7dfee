#pragma once
// LeaderboardBot: gets a bot past the leaderboard window as a player would: once the window is
// open and its climb has ended, it waits a reaction time and taps the window's first button a
// player could press (its Continue; see CanPress), a press on one frame and the release on the
// next. The climb itself needs no touch; the loop's ScreenBot leaves the window alone, so that
// a bot's play watches the whole climb.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace breakroom::platform::ui {
class Button;
}

namespace breakroom::game {

class MinigameBots;
class WindowLeaderBoard;

// Registers the bot as the autoplay's screen bot "leaderboard" (every scene gets one).
void RegisterLeaderboardBot(MinigameBots& bots);

class LeaderboardBot : public platform::engine::Component {
public:
    // Seconds between the climb's end and the tap: drawn between x and y.
    platform::engine::Vec2 reactionSeconds{0.4f, 0.9f};
    // The pointer the bot presses with.
    int pointerId = 7;

    int taps() const { return _taps; }

    // A bot on a new object of the world's active scene, unless one is there already.
    static LeaderboardBot& Attach(platform::engine::World& world);
    // The button a player would press now, or nullptr while the window is closed or climbing.
    static platform::ui::Button* ButtonToPress(WindowLeaderBoard& window);

protected:
    void Update() override;

private:
    bool _down = false;
    platform::engine::Vec2 _at{};
    float _timer = -1;
    int _taps = 0;
};

}  // namespace breakroom::game

#pragma once
// LeaderboardBot: gets a bot past the leaderboard window as a player would: once the window is
// open and its climb has ended, it waits a reaction time and taps the window's first button a
// player could press (its Continue; see CanPress), a press on one frame and the release on the
// next. The climb itself needs no touch; the loop's ScreenBot leaves the window alone, so that
// a bot's play watches the whole climb.

#include "platform/pointer/TapBot.h"

namespace breakroom::platform::ui {
class Button;
}

namespace breakroom::game {

class MinigameBots;
class WindowLeaderBoard;

// Registers the bot as the autoplay's screen bot "leaderboard" (every scene gets one).
void RegisterLeaderboardBot(MinigameBots& bots);

// reactionSeconds: from the climb's end to the tap.
class LeaderboardBot : public platform::pointer::TapBot {
public:
    LeaderboardBot() {
        reactionSeconds = {0.4f, 0.9f};
        pointerId = 7;
    }

    // A bot on a new object of the world's active scene, unless one is there already.
    static LeaderboardBot& Attach(platform::engine::World& world);
    // The button a player would press now, or nullptr while the window is closed or climbing.
    static platform::ui::Button* ButtonToPress(WindowLeaderBoard& window);

protected:
    void Update() override;
};

}  // namespace breakroom::game

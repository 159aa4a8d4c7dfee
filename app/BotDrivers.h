#pragma once
// How a bot match (`play NAME --headless --bot`) reads the play it watches. Each minigame with
// a bot has a driver here: it adds the bot its minigame registered with game::MinigameBots
// (before the scene's first frame), then finds the minigame's pieces and reports, frame by
// frame, whether the play has begun, whether it is decided and who won, and the minigame's
// own figures for the result line ("hits-by-player=3 hits-by-enemy=1", "steps=5/5",
// "score=14 place=1/4").
//
// A new minigame's bot match is one more driver and one more entry in MakeBotDriver.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"

namespace breakroom::app {

struct BotPlay {
    bool started = false;
    bool decided = false;
    bool playerWon = false;
    // The minigame's own figures, " name=value" each (with a leading space).
    std::string details;
};

class BotDriver {
public:
    virtual ~BotDriver() = default;
    // The scene this driver plays ("Dodgeball") and the minigame's catalogue name, under which
    // its bot is registered.
    virtual std::string_view Scene() const = 0;
    virtual std::string_view Minigame() const = 0;
    // Adds the minigame's registered bot, with skill 0..1, to the world whose scene has just
    // been loaded; false when none is registered.
    bool AddBot(platform::engine::World& world, float skill) const;
    // After the first frame: finds what the bot plays; false with `error` when the scene lacks it.
    virtual bool Attach(platform::engine::World& world, std::string& error) = 0;
    // Reads the play into `play` (called every frame after Attach).
    virtual void Observe(platform::engine::World& world, BotPlay& play) = 0;
    // Why a play without a result ended, for the message after the last frame.
    virtual std::string Undecided(const BotPlay& play) const = 0;
};

// The driver of the minigame whose scene is `scene`, or nullptr when it has no bot.
std::unique_ptr<BotDriver> MakeBotDriver(std::string_view scene);
// The scenes that have bots, for messages.
std::vector<std::string> ScenesWithBots();

}  // namespace breakroom::app

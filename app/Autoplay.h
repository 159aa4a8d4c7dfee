#pragma once
// The whole-game autoplay (`breakroom play --headless --levels N`): the game world as every
// host makes it, started at the menu and stepped at the headless frame time through the real
// flow, N times: the menu's Play button is tapped through the pointer feed, the level's
// minigame loads with its template, the minigame's bot (game::MinigameBots) plays it and the
// screen bots press through the screens around it, the result reaches the game loop, and the
// flow brings the menu back. A minigame without a bot is left at once for the menu and its
// level is reported as skipped; its result never counts.
//
// Everything the game stores goes to the data folder, so a second run on the same folder goes
// on where the first stopped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/DataFolder.h"
#include "app/GameWorld.h"
#include "platform/engine/Result.h"

namespace breakroom::app {

struct AutoplaySettings {
    int levels = 1;
    float skill = 0.7f;
    // Frames of 1/60 s a minigame may take to be decided (ten simulated minutes).
    int maxFramesPerMinigame = 36000;
    // Frames the flow may take between screens (the menu's Play becoming pressable, a scene
    // loading behind its fade, the way back to the menu).
    int maxFramesBetweenScreens = 1200;
};

enum class LevelOutcome { Won, Lost, Skipped, Unfinished };

struct AutoplayLevel {
    int number = 0;  // 1 for the run's first level
    std::string minigame;
    LevelOutcome outcome = LevelOutcome::Skipped;
    float seconds = 0;  // simulated, from the minigame in place to its result
    std::int32_t levelAfter = 0;
    std::int32_t cashAfter = 0;
};

class Autoplay {
public:
    // Makes the world and loads the menu, or says why that failed.
    static platform::engine::Result<std::unique_ptr<Autoplay>> Create(
        const CommonOptions& common, const AutoplaySettings& settings);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Plays the next level from the menu to the menu. An error when the flow stalls outside a
    // minigame (the run cannot go on); a minigame that is not decided in time is an Unfinished
    // level, and the run goes on from the menu.
    platform::engine::Result<AutoplayLevel> PlayLevel();

    // Called every `kProgressFrames` frames while a level plays, with the frames of it so far.
    std::function<void(int)> onFrames;
    static constexpr int kProgressFrames = 120;

    platform::engine::World& world() { return *_game.world; }
    const RunDataFolder& data() const { return *_data; }
    std::int32_t Level() const;
    std::int32_t Cash() const;

private:
    Autoplay() = default;
    void Step();
    // Steps until `done` holds, at most `maxFrames` frames; false when it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // The catalogue name of the minigame now in place, empty while none is.
    std::string MinigameInPlace();
    platform::engine::Result<void> BackToMenu();
    bool PlayButtonPressable();

    AutoplaySettings _settings;
    std::unique_ptr<RunDataFolder> _data;
    GameWorld _game;
    int _played = 0;
    int _levelFrames = 0;
    bool _sceneLoaded = false;  // a scene loaded since the screen bots were last added
};

std::string ToString(LevelOutcome outcome);
// "level 2/5: minigame=Dodgeball result=won time=12.40 level=3 cash=1150".
std::string FormatAutoplayLevel(const AutoplayLevel& level, int levels);

// `breakroom play --headless --levels N`: plays the levels, printing a line for each and a
// summary (and a progress bar on a terminal). Returns the exit code: 0 when every level was
// played or skipped, 1 when one went undecided or the flow stalled.
int RunAutoplay(const CommonOptions& common, const AutoplaySettings& settings);

}  // namespace breakroom::app

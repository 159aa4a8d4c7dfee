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

// What a run has met besides its levels, counted from the start of the run.
struct AutoplayTally {
    std::int64_t cashEarned = 0;  // every rise of the balance
    std::int64_t cashSpent = 0;   // every fall of it
    int popups = 0;               // popups shown
    int ads = 0;                  // rewarded videos and interstitials watched ("ad_watched")
    int warnings = 0;             // lines the log took as warnings
    int errors = 0;               // and as errors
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
    const AutoplayTally& tally() const { return _tally; }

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
    AutoplayTally _tally;
    std::int32_t _lastCash = 0;
    int _popupsAtStart = 0;
    std::size_t _logSink = 0;
    platform::engine::ListenerToken _analyticsListener{};
};

std::string ToString(LevelOutcome outcome);
// The run's closing line: "play: levels=5 won=4 lost=1 ... level=9 cash=1460 earned=560
// spent=100 popups=2 ads=0 warnings=0 errors=0 seed=5".
std::string FormatAutoplaySummary(int levels, const int counts[4], float seconds,
                                  std::int32_t level, std::int32_t cash, const AutoplayTally& tally,
                                  std::uint64_t seed);
// "level 2/5: minigame=Dodgeball result=won time=12.40 level=3 cash=1150".
std::string FormatAutoplayLevel(const AutoplayLevel& level, int levels);

// `breakroom play --headless --levels N`: plays the levels, printing a line for each and a
// summary (and a progress bar on a terminal). Returns the exit code: 0 when every level was
// played or skipped, 1 when one went undecided or the flow stalled.
int RunAutoplay(const CommonOptions& common, const AutoplaySettings& settings);

}  // namespace breakroom::app

#pragma once
// A minigame played headless by its bot: the game world as every host makes it, the
// minigame's scene (and level), the minigame's bot on the player's side (see MinigameBots.h),
// stepped at the headless fixed frame time until the play is decided and its result has been
// reported to the game loop (GameManager.PlayerWon, through the scene's SimpleMinigame).
//
// Without a data folder of its own (CommonOptions::dataDir empty) the match plays in a fresh
// temporary one, removed afterwards: the bot's wins do not raise the saved level or cash of
// whoever plays on this machine, and the same seed plays the same match every time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/BotDrivers.h"
#include "app/Commands.h"
#include "app/DataFolder.h"
#include "app/GameWorld.h"
#include "app/PlayTarget.h"
#include "platform/engine/World.h"

namespace breakroom::game {
class SimpleMinigame;
}  // namespace breakroom::game

namespace breakroom::app {

struct BotMatchResult {
    bool started = false;   // the play began (the start button was tapped, the bomb armed...)
    bool decided = false;   // its outcome is known (a knock-out, a defuse...)
    bool reported = false;  // the result reached the game loop
    bool playerWon = false;
    // The minigame's own figures, " name=value" each: " hits-by-player=3 hits-by-enemy=1".
    std::string details;
    float matchSeconds = 0;  // simulated seconds from the start to the outcome
    int frames = 0;
    std::int32_t level = 0;  // the level played
};

class BotMatch {
public:
    // Frames of 1/60 s in ten simulated minutes: a match that has not ended by then never will.
    static constexpr int kDefaultMaxFrames = 36000;

    // Makes the world, loads the scene or minigame `name` (see PlayTarget), adds its bot with
    // `skill` (0..1) and runs the first frame. Nullptr with `error` set when any of it fails
    // (no data folder, an unknown name, which also sets `unknownName`, a minigame without a
    // bot, a scene without the pieces its bot plays).
    static std::unique_ptr<BotMatch> Create(const CommonOptions& common, std::string_view name,
                                            float skill, std::string& error,
                                            bool* unknownName = nullptr);
    ~BotMatch();
    BotMatch(const BotMatch&) = delete;
    BotMatch& operator=(const BotMatch&) = delete;

    // One frame at the headless frame time.
    void Step();
    // Why the play has no result yet, in words.
    std::string Undecided() const;
    // Decided and reported.
    bool Finished() const { return _result.decided && _result.reported; }
    const BotMatchResult& result() const { return _result; }
    platform::engine::World& world() { return *_game.world; }
    // The scene played.
    const std::string& scene() const { return _scene; }
    // The bot of kind T playing, or nullptr.
    template <typename T>
    T* Bot() {
        return _game.world->FindFirstObjectByType<T>();
    }

private:
    BotMatch() = default;
    void Observe();

    std::unique_ptr<RunDataFolder> _data;
    std::unique_ptr<BotDriver> _driver;  // outlives the world, whose events may call it
    GameWorld _game;
    game::SimpleMinigame* _minigame = nullptr;
    std::string _scene;
    float _startTime = 0;
    BotMatchResult _result;
};

// The result line the command prints: "<label>: result=won hits-by-player=3 ...", the
// minigame's figures (`details`) after the result.
std::string FormatBotMatchResult(const std::string& label, const BotMatchResult& r,
                                 std::uint64_t seed, float skill);

// `breakroom play NAME --headless --bot skill=X`: plays one match and prints its result line.
// Returns the exit code: 0 with a result, 1 when the match could not be played or found no
// result within `maxFrames`, 2 for an unknown name.
int RunBotMatch(const CommonOptions& common, const std::string& name, float skill, int maxFrames);

}  // namespace breakroom::app

#pragma once
// One minigame played headless by its bot: the game world as every host makes it, the
// minigame's scene with its level, the bot the minigame registered with game::MinigameBots
// (the same hook the whole-game autoplay uses), stepped at the headless fixed frame time until
// the round is decided and its result has been reported to the game loop
// (GameManager.PlayerWon, through the scene's SimpleMinigame).
//
// What is counted besides the result depends on the minigame: the dodgeball match counts the
// hits each side landed, Paper Toss the balls thrown and missed, the bomb the steps done, Staple
// Stack the points, the place on the board and the staples stacked; any other minigame with a
// bot reports its result alone.
//
// Without a data folder of its own (CommonOptions::dataDir empty) the match plays in a fresh
// temporary one, removed afterwards: the bot's wins do not raise the saved level or cash of
// whoever plays on this machine, and the same seed plays the same match every time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/Commands.h"
#include "app/DataFolder.h"
#include "app/GameWorld.h"
#include "app/PlayTarget.h"
#include "platform/engine/Result.h"
#include "platform/engine/World.h"

namespace breakroom::game {
class SimpleMinigame;
}  // namespace breakroom::game

namespace breakroom::app {

struct BotMatchResult {
    bool started = false;   // the round began (the dodgeball's start button was tapped)
    bool decided = false;   // the round has a winner
    bool reported = false;  // the result reached the game loop
    bool playerWon = false;
    int hitsByPlayer = 0;  // dodgeball: hits the player's throws landed on the enemy
    int hitsByEnemy = 0;
    int throws = 0;  // Paper Toss: balls thrown, and of them missed
    int misses = 0;
    float matchSeconds = 0;  // simulated seconds from the start to the decision
    int frames = 0;
    std::int32_t level = 0;  // the level played
};

class BotMatch {
public:
    // Frames of 1/60 s in ten simulated minutes: a match that has not ended by then never will.
    static constexpr int kDefaultMaxFrames = 36000;

    // Makes the world, loads the scene or minigame `name` (see PlayTarget), adds its bot with
    // `skill` (0..1) and runs the first frame. An error when any of it fails (no data folder,
    // an unknown name, which also sets `unknownName`, no bot for it, what the round needs
    // missing from the scene).
    static platform::engine::Result<std::unique_ptr<BotMatch>> Create(const CommonOptions& common,
                                                                      std::string_view name,
                                                                      float skill,
                                                                      bool* unknownName = nullptr);
    ~BotMatch();
    BotMatch(const BotMatch&) = delete;
    BotMatch& operator=(const BotMatch&) = delete;

    // One frame at the headless frame time.
    void Step();
    // Decided and reported.
    bool Finished() const { return _result.decided && _result.reported; }
    const BotMatchResult& result() const { return _result; }
    platform::engine::World& world() { return *_game.world; }
    // The scene played.
    const std::string& scene() const { return _scene; }
    // The bot component of kind T the minigame's hook added, or nullptr.
    template <typename T>
    T* Bot() const {
        return _game.world->FindFirstObjectByType<T>();
    }
    // What the result line says between the result and the time ("hits-by-player=3 ...").
    std::string Details() const;
    // Why the round has no result yet, for the message when it never gets one.
    std::string Stalled() const;

    // What one kind of round counts; one per minigame that counts more than its result.
    class Watch;

private:
    BotMatch();
    void Observe();

    std::unique_ptr<RunDataFolder> _data;
    GameWorld _game;
    game::SimpleMinigame* _minigame = nullptr;
    std::unique_ptr<Watch> _watch;
    std::string _scene;
    BotMatchResult _result;
};

// The result line the command prints: "<label>: result=won <details> time=... frames=...".
std::string FormatBotMatchResult(const std::string& label, const BotMatchResult& r,
                                 const std::string& details, std::uint64_t seed, float skill);

// `breakroom play NAME --headless --bot skill=X`: plays one round and prints its result line.
// Returns the exit code: 0 with a result, 1 when the round could not be played or found no
// result within `maxFrames`, 2 for an unknown name.
int RunBotMatch(const CommonOptions& common, const std::string& name, float skill, int maxFrames);

}  // namespace breakroom::app

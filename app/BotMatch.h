#pragma once
// A dodgeball match played headless by the bot: the game world as every host makes it, the
// match scene, a DodgeballBot on the player's side, stepped at the headless fixed frame time
// until the match is decided and its result has been reported to the game loop
// (GameManager.PlayerWon, through the scene's SimpleMinigame).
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
#include "platform/engine/World.h"

namespace breakroom::game {
class DodgeBallGameManager;
class DodgeballBot;
class SimpleMinigame;
}  // namespace breakroom::game

namespace breakroom::app {

struct BotMatchResult {
    bool started = false;   // the start button was tapped and the match began
    bool decided = false;   // a knock-out decided it
    bool reported = false;  // the result reached the game loop
    bool playerWon = false;
    int hitsByPlayer = 0;  // hits the player's throws landed on the enemy
    int hitsByEnemy = 0;
    float matchSeconds = 0;  // simulated seconds from the start to the knock-out
    int frames = 0;
    std::int32_t level = 0;  // the level played
};

class BotMatch {
public:
    // Frames of 1/60 s in ten simulated minutes: a match that has not ended by then never will.
    static constexpr int kDefaultMaxFrames = 36000;

    // Makes the world, loads the scene or minigame `name` (see PlayTarget), adds the bot with
    // `skill` (0..1) and runs the first frame. Nullptr with `error` set when any of it fails
    // (no data folder, an unknown name, which also sets `unknownName`, no match manager in
    // the scene, no enemy spawned).
    static std::unique_ptr<BotMatch> Create(const CommonOptions& common, std::string_view name,
                                            float skill, std::string& error,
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
    game::DodgeballBot& bot() { return *_bot; }

private:
    BotMatch() = default;
    void Observe();

    std::unique_ptr<RunDataFolder> _data;
    GameWorld _game;
    game::DodgeBallGameManager* _manager = nullptr;
    game::SimpleMinigame* _minigame = nullptr;
    game::DodgeballBot* _bot = nullptr;
    std::string _scene;
    float _startTime = 0;
    BotMatchResult _result;
};

// The result line the command prints: "<label>: result=won hits-by-player=3 ...".
std::string FormatBotMatchResult(const std::string& label, const BotMatchResult& r,
                                 std::uint64_t seed, float skill);

// `breakroom play NAME --headless --bot skill=X`: plays one match and prints its result line.
// Returns the exit code: 0 with a result, 1 when the match could not be played or found no
// result within `maxFrames`, 2 for an unknown name.
int RunBotMatch(const CommonOptions& common, const std::string& name, float skill, int maxFrames);

}  // namespace breakroom::app

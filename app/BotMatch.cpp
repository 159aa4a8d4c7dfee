#include "app/BotMatch.h"

#include <cctype>
#include <cstdio>

#include <fmt/format.h>

#include "app/Headless.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimpleMinigame.h"

namespace breakroom::app {

using namespace platform;

std::unique_ptr<BotMatch> BotMatch::Create(const CommonOptions& common, std::string_view name,
                                           float skill, std::string& error, bool* unknownName) {
    std::unique_ptr<BotMatch> m(new BotMatch());
    m->_data = std::make_unique<RunDataFolder>(common, "bot");
    auto made = MakeGameWorld(m->_data->options());
    if (!made) {
        error = made.ErrorMessage();
        return nullptr;
    }
    m->_game = std::move(*made);
    engine::World& world = *m->_game.world;
    std::optional<PlayTarget> found = FindPlayTarget(world, name, error);
    if (!found) {
        if (unknownName)
            *unknownName = true;
        return nullptr;
    }
    const PlayTarget& target = *found;
    m->_scene = target.scene;
    m->_driver = MakeBotDriver(target.scene);
    if (!m->_driver) {
        std::string names;
        for (const std::string& n : ScenesWithBots())
            names += (names.empty() ? "" : ", ") + n;
        error = fmt::format("no bot plays '{}'; bots play: {}", target.scene, names);
        return nullptr;
    }
    m->_result.level = game::LevelsManager::CurrentLevel();
    if (!LoadPlayTarget(world, target)) {
        error = fmt::format("the scene '{}' could not be loaded (see the log)", target.scene);
        return nullptr;
    }
    if (!m->_driver->AddBot(world, skill)) {
        error = fmt::format("no bot is registered for the minigame '{}'", m->_driver->Minigame());
        return nullptr;
    }
    // The first frame wakes the scene: the minigame sets itself up (the dodgeball's enemy
    // spawns, the bomb is armed).
    world.Step(kHeadlessFrameTime);
    m->_result.frames = 1;
    std::string why;
    if (!m->_driver->Attach(world, why)) {
        error = fmt::format("'{}': {}", target.scene, why);
        return nullptr;
    }
    m->_minigame = world.FindFirstObjectByType<game::SimpleMinigame>();
    m->Observe();
    return m;
}

BotMatch::~BotMatch() {
    if (_game.world)
        _game.world->Shutdown();
    _game.world.reset();
    _data.reset();
}

void BotMatch::Step() {
    _game.world->Step(kHeadlessFrameTime);
    ++_result.frames;
    Observe();
}

std::string BotMatch::Undecided() const {
    return _driver->Undecided(
        BotPlay{_result.started, _result.decided, _result.playerWon, _result.details});
}

void BotMatch::Observe() {
    engine::World& world = *_game.world;
    BotPlay play{_result.started, _result.decided, _result.playerWon, std::move(_result.details)};
    _driver->Observe(world, play);
    if (play.started && !_result.started)
        _startTime = world.time.time();
    if (play.decided && !_result.decided)
        _result.matchSeconds = play.started ? world.time.time() - _startTime : 0.0f;
    _result.started = play.started;
    _result.decided = play.decided;
    _result.playerWon = play.playerWon;
    _result.details = std::move(play.details);
    if (!_result.reported && _minigame && _minigame->resultReported())
        _result.reported = true;
}

std::string FormatBotMatchResult(const std::string& label, const BotMatchResult& r,
                                 std::uint64_t seed, float skill) {
    return fmt::format("{}: result={}{} time={:.2f} frames={} level={} seed={} skill={:.2f}", label,
                       r.playerWon ? "won" : "lost", r.details, r.matchSeconds, r.frames, r.level,
                       seed, skill);
}

int RunBotMatch(const CommonOptions& common, const std::string& name, float skill, int maxFrames) {
    std::string error;
    bool unknownName = false;
    auto match = BotMatch::Create(common, name, skill, error, &unknownName);
    if (!match) {
        std::fprintf(stderr, "breakroom play: %s\n", error.c_str());
        return unknownName ? 2 : 1;
    }
    while (!match->Finished() && match->result().frames < maxFrames)
        match->Step();
    const BotMatchResult& r = match->result();
    if (!match->Finished()) {
        const std::string why =
            !r.decided ? match->Undecided() : std::string("the result never reached the game loop");
        std::fprintf(stderr,
                     "breakroom play: no result after %d frames (%.0f simulated seconds): %s\n",
                     r.frames, static_cast<double>(r.frames) * kHeadlessFrameTime, why.c_str());
        return 1;
    }
    std::string label = "play " + match->scene();
    for (char& c : label)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::puts(FormatBotMatchResult(label, r, common.seed, skill).c_str());
    return 0;
}

}  // namespace breakroom::app

#include "app/BotMatch.h"

#include <cctype>
#include <cstdio>

#include <fmt/format.h>

#include "app/Headless.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimpleMinigame.h"
#include "game/minigames/dodgeball/DodgeBallGameManager.h"
#include "game/minigames/dodgeball/DodgeballBot.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"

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
    m->_result.level = game::LevelsManager::CurrentLevel();
    if (!LoadPlayTarget(world, target)) {
        error = fmt::format("the scene '{}' could not be loaded (see the log)", target.scene);
        return nullptr;
    }
    m->_bot = &world.CreateObject("Dodgeball Bot").AddComponent<game::DodgeballBot>();
    m->_bot->skill = skill;
    // The first frame wakes the scene: the manager spawns the enemy.
    world.Step(kHeadlessFrameTime);
    m->_result.frames = 1;
    m->_manager = game::DodgeBallGameManager::Instance();
    if (!m->_manager) {
        error =
            fmt::format("the bot plays the dodgeball match; the scene '{}' has none", target.scene);
        return nullptr;
    }
    game::PlayerCompetitor* player = m->_manager->player.Get();
    game::EnemyCompetitor* enemy = m->_manager->Enemy();
    if (!player || !enemy) {
        error = fmt::format("the match in '{}' has no {} (see the log)", target.scene,
                            player ? "enemy" : "player");
        return nullptr;
    }
    m->_minigame = world.FindFirstObjectByType<game::SimpleMinigame>();
    BotMatchResult* r = &m->_result;
    game::DodgeBallGameManager* manager = m->_manager;
    // Hits while the match is on; the knock-out's blast may knock balls about afterwards.
    enemy->onCharacterHit.Add([r, manager] {
        if (!manager->IsGameOver())
            ++r->hitsByPlayer;
    });
    player->onCharacterHit.Add([r, manager] {
        if (!manager->IsGameOver())
            ++r->hitsByEnemy;
    });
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

void BotMatch::Observe() {
    engine::World& world = *_game.world;
    if (!_result.started) {
        game::PlayerCompetitor* player = _manager->player.Get();
        game::PlayerArrowThrower* thrower = player ? player->ArrowThrower() : nullptr;
        if (thrower && thrower->IsGameStarted()) {
            _result.started = true;
            _startTime = world.time.time();
        }
    }
    if (!_result.decided && _manager->IsGameOver()) {
        _result.decided = true;
        _result.playerWon = _manager->HasPlayerWon();
        _result.matchSeconds = _result.started ? world.time.time() - _startTime : 0.0f;
    }
    if (!_result.reported && _minigame && _minigame->resultReported())
        _result.reported = true;
}

std::string FormatBotMatchResult(const std::string& label, const BotMatchResult& r,
                                 std::uint64_t seed, float skill) {
    return fmt::format(
        "{}: result={} hits-by-player={} hits-by-enemy={} time={:.2f} frames={} level={} "
        "seed={} skill={:.2f}",
        label, r.playerWon ? "won" : "lost", r.hitsByPlayer, r.hitsByEnemy, r.matchSeconds,
        r.frames, r.level, seed, skill);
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
        std::fprintf(stderr,
                     "breakroom play: no result after %d frames (%.0f simulated seconds): %s "
                     "(hits by the player %d, by the enemy %d)\n",
                     r.frames, static_cast<double>(r.frames) * kHeadlessFrameTime,
                     !r.started   ? "the match never started"
                     : !r.decided ? "no side was knocked out"
                                  : "the result never reached the game loop",
                     r.hitsByPlayer, r.hitsByEnemy);
        return 1;
    }
    std::string label = "play " + match->scene();
    for (char& c : label)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::puts(FormatBotMatchResult(label, r, common.seed, skill).c_str());
    return 0;
}

}  // namespace breakroom::app

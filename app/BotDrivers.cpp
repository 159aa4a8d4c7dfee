/*
 * Gives a bot match its view of the dodgeball and bomb minigames. MakeBotDriver picks a driver by
 * scene name; its AddBot puts in the registered bot, Attach then finds the minigame's objects, and
 * Observe copies their state into a BotPlay frame after frame. Attach has to succeed before
 * Observe is called, since the dodgeball driver uses the manager it found there unchecked. Hits
 * are gathered by listeners between the calls, while the bomb's figures are read afresh each time.
 */
#include "app/BotDrivers.h"

#include <fmt/format.h>

#include "game/flow/MinigameBots.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/dodgeball/DodgeBallGameManager.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"

namespace breakroom::app {

using namespace platform;

namespace {

// The dodgeball match: started once the player's thrower has the game started, decided by the
// first knock-out; counts the hits each side landed while the match was on.
class DodgeballDriver final : public BotDriver {
public:
    std::string_view Scene() const override { return "Dodgeball"; }
    std::string_view Minigame() const override { return "Dodgeball"; }
    bool Attach(engine::World& world, std::string& error) override {
        (void)world;
        _manager = game::DodgeBallGameManager::Instance();
        if (!_manager) {
            error = "the bot plays the dodgeball match; the scene has none";
            return false;
        }
        game::PlayerCompetitor* player = _manager->player.Get();
        game::EnemyCompetitor* enemy = _manager->Enemy();
        if (!player || !enemy) {
            // Names the one that is missing; when both are, the message says "player".
            error = fmt::format("the match has no {} (see the log)", player ? "enemy" : "player");
            return false;
        }
        game::DodgeBallGameManager* manager = _manager;
        // Hits while the match is on; the knock-out's blast may knock balls about afterwards.
        enemy->onCharacterHit.Add([this, manager] {
            if (!manager->IsGameOver())
                ++_hitsByPlayer;
        });
        // The sides cross over: a hit taken by the player is one landed by the enemy. The
        // listeners hold this driver's address, so it must stay alive as long as they can be
        // called.
        player->onCharacterHit.Add([this, manager] {
            if (!manager->IsGameOver())
                ++_hitsByEnemy;
        });
        return true;
    }
    // started and decided only ever go from false to true, and the winner is read once, at the
    // decision. The details are rebuilt on every call, also after it.
    void Observe(engine::World& world, BotPlay& play) override {
        (void)world;
        if (!play.started) {
            game::PlayerCompetitor* player = _manager->player.Get();
            game::PlayerArrowThrower* thrower = player ? player->ArrowThrower() : nullptr;
            play.started = thrower && thrower->IsGameStarted();
        }
        if (!play.decided && _manager->IsGameOver()) {
            play.decided = true;
            play.playerWon = _manager->HasPlayerWon();
        }
        play.details =
            fmt::format(" hits-by-player={} hits-by-enemy={}", _hitsByPlayer, _hitsByEnemy);
    }
    std::string Undecided(const BotPlay& play) const override {
        return fmt::format("{} (hits by the player {}, by the enemy {})",
                           !play.started ? "the match never started" : "no side was knocked out",
                           _hitsByPlayer, _hitsByEnemy);
    }

private:
    game::DodgeBallGameManager* _manager = nullptr;
    int _hitsByPlayer = 0;
    int _hitsByEnemy = 0;
};

// The bomb: started once armed, decided by the defuse, the explosion or the countdown's end.
class BombDriver final : public BotDriver {
public:
    std::string_view Scene() const override { return "Bomb"; }
    std::string_view Minigame() const override { return "Bomb"; }
    bool Attach(engine::World& world, std::string& error) override {
        // Kept as a Ref and looked up again on each use, so that Observe can tell when the bomb is
        // gone.
        _game = engine::Ref<game::BombMinigame>(world.FindFirstObjectByType<game::BombMinigame>());
        if (!_game) {
            error = "the bot plays the bomb; the scene has no BombMinigame";
            return false;
        }
        return true;
    }
    void Observe(engine::World& world, BotPlay& play) override {
        (void)world;
        const game::BombMinigame* g = _game.Get();
        // With the bomb gone, play keeps the last state and figures it was given.
        if (!g)
            return;
        play.started = play.started || g->IsArmed();
        if (!play.decided && g->IsOver()) {
            play.decided = true;
            // Any ending other than a defuse, the countdown running out included, counts as lost.
            play.playerWon = g->Defused();
        }
        play.details = fmt::format(" steps={}/{} countdown={:.0f}", g->StepsDone(), g->StepsDrawn(),
                                   g->Seconds());
    }
    std::string Undecided(const BotPlay& play) const override {
        return !play.started ? "the bomb was never armed"
                             : "the bomb neither went off nor was defused";
    }

private:
    engine::Ref<game::BombMinigame> _game;
};

}  // namespace

// The derived driver supplies the name through Minigame(), so drivers need no code of their own
// for this. When no bot is registered under it the world is left untouched.
bool BotDriver::AddBot(engine::World& world, float skill) const {
    const auto* add = game::MinigameBots::Of(world).FindMinigameBot(Minigame());
    if (!add)
        return false;
    (*add)(world, game::BotSettings{.skill = skill});
    return true;
}

// The match is exact, case included. The names must agree with the drivers' Scene() and with the
// list in ScenesWithBots, which is kept by hand.
std::unique_ptr<BotDriver> MakeBotDriver(std::string_view scene) {
    if (scene == "Dodgeball")
        return std::make_unique<DodgeballDriver>();
    if (scene == "Bomb")
        return std::make_unique<BombDriver>();
    return nullptr;
}

std::vector<std::string> ScenesWithBots() {
    return {"Dodgeball", "Bomb"};
}

}  // namespace breakroom::app

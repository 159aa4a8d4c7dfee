/*
 * Runs one minigame with its bot and prints the result. Create makes the world, loads the scene,
 * adds the bot, runs the first frame and then picks a Watch by what it finds there. From then on
 * each Step advances the world one frame and lets the Watch update the shared BotMatchResult,
 * where the start, the decision and the minigame's report are kept apart. RunBotMatch steps until
 * the match is finished or out of frames, and uses the Watch's texts for the result line or for
 * the reason it stalled.
 */
#include "app/BotMatch.h"

#include <cctype>
#include <cstdio>

#include <fmt/format.h>

#include "app/Headless.h"
#include "game/flow/GameManager.h"
#include "game/flow/MinigameBots.h"
#include "game/flow/SimpleMinigame.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/dodgeball/DodgeBallGameManager.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/papertoss/PaperTossGame.h"
#include "game/minigames/staplestack/StapleStackGame.h"

namespace breakroom::app {

using namespace platform;

// What differs between minigames when a match is watched. A subclass calls Begin when play starts
// and Decide when it ends, each once, guarded by r.started and r.decided; the start time is held
// here so that Decide can work out the length.
class BotMatch::Watch {
public:
    virtual ~Watch() = default;
    // Finds what it watches after the first frame; an error when it is missing.
    virtual engine::Result<void> Attach(engine::World& world, BotMatchResult& r) = 0;
    // Called after each world step. The objects watched may be gone by then, so those held by Ref
    // are checked for null every time.
    virtual void Observe(engine::World& world, BotMatchResult& r) = 0;
    virtual std::string Details(const BotMatchResult& r) const = 0;
    // Explains a match that did not finish by the first stage it failed to reach: the start, the
    // decision or the report.
    virtual std::string Stalled(const BotMatchResult& r) const = 0;

protected:
    // The length is simulated time from Begin: begun at 0.50 and decided at 12.90 gives 12.40. A
    // match decided without having begun gets 0, as _startTime would mean nothing.
    void Decide(engine::World& world, BotMatchResult& r, bool playerWon) {
        r.decided = true;
        r.playerWon = playerWon;
        r.matchSeconds = r.started ? world.time.time() - _startTime : 0.0f;
    }
    void Begin(engine::World& world, BotMatchResult& r) {
        r.started = true;
        _startTime = world.time.time();
    }

private:
    float _startTime = 0;
};

namespace {

// The dodgeball match: started by the start button, decided by a knock-out, counting hits.
class DodgeballWatch final : public BotMatch::Watch {
public:
    engine::Result<void> Attach(engine::World&, BotMatchResult& r) override {
        _manager = game::DodgeBallGameManager::Instance();
        game::PlayerCompetitor* player = _manager ? _manager->player.Get() : nullptr;
        game::EnemyCompetitor* enemy = _manager ? _manager->Enemy() : nullptr;
        // Without a manager both pointers are null and the message names the player; with one, it
        // names whichever side is missing.
        if (!player || !enemy) {
            return engine::Error{
                fmt::format("the match has no {} (see the log)", player ? "enemy" : "player")};
        }
        // The listeners write straight into the result, so it must stay at this address while they
        // can fire. It does: it is a member of the BotMatch, which Create allocates on the heap
        // and hands over by pointer.
        BotMatchResult* result = &r;
        game::DodgeBallGameManager* manager = _manager;
        // Hits while the match is on; the knock-out's blast may knock balls about afterwards.
        enemy->onCharacterHit.Add([result, manager] {
            if (!manager->IsGameOver())
                ++result->hitsByPlayer;
        });
        // A hit on the player is the enemy's, and the other way round above.
        player->onCharacterHit.Add([result, manager] {
            if (!manager->IsGameOver())
                ++result->hitsByEnemy;
        });
        return {};
    }
    // The start is tested before the end, so a match that begins and ends within one frame is
    // still marked as started, with a length of 0.
    void Observe(engine::World& world, BotMatchResult& r) override {
        if (!r.started) {
            game::PlayerCompetitor* player = _manager->player.Get();
            game::PlayerArrowThrower* thrower = player ? player->ArrowThrower() : nullptr;
            if (thrower && thrower->IsGameStarted())
                Begin(world, r);
        }
        if (!r.decided && _manager->IsGameOver())
            Decide(world, r, _manager->HasPlayerWon());
    }
    std::string Details(const BotMatchResult& r) const override {
        return fmt::format("hits-by-player={} hits-by-enemy={}", r.hitsByPlayer, r.hitsByEnemy);
    }
    std::string Stalled(const BotMatchResult& r) const override {
        return fmt::format("{} (hits by the player {}, by the enemy {})",
                           !r.started   ? "the match never started"
                           : !r.decided ? "no side was knocked out"
                                        : "the result never reached the game loop",
                           r.hitsByPlayer, r.hitsByEnemy);
    }

private:
    game::DodgeBallGameManager* _manager = nullptr;
};

// A Paper Toss round: on from the first frame, decided by a ball in the bin or the last miss.
class PaperTossWatch final : public BotMatch::Watch {
public:
    engine::Result<void> Attach(engine::World& world, BotMatchResult& r) override {
        _game = world.FindFirstObjectByType<game::PaperTossGame>();
        if (!_game) {
            return engine::Error{"the round has no PaperTossGame (see the log)"};
        }
        // There is no start to wait for. As Create has already run the first frame, the clock
        // begins after it.
        Begin(world, r);
        return {};
    }
    void Observe(engine::World& world, BotMatchResult& r) override {
        game::PaperTossGame* g = _game.Get();
        // Once the game object is gone, the last figures stay in the result for the closing line.
        if (!g)
            return;
        // Derived from what is left: 5 balls with 2 left makes 3 throws. Both figures are
        // refreshed before the decision is tested, so the deciding throw is included.
        r.throws = g->balls - g->ballsLeft();
        r.misses = g->misses();
        if (!r.decided && g->decided())
            Decide(world, r, g->won());
    }
    std::string Details(const BotMatchResult& r) const override {
        return fmt::format("throws={} misses={}", r.throws, r.misses);
    }
    std::string Stalled(const BotMatchResult& r) const override {
        // Only two cases, because Attach has already marked the round as started.
        return fmt::format(
            "{} ({} thrown, {} missed)",
            !r.decided ? "the round was not decided" : "the result never reached the game loop",
            r.throws, r.misses);
    }

private:
    engine::Ref<game::PaperTossGame> _game;
};

// The bomb: on once armed, decided by the defuse, the explosion or the countdown's end;
// counts the steps done of those drawn.
class BombWatch final : public BotMatch::Watch {
public:
    engine::Result<void> Attach(engine::World& world, BotMatchResult&) override {
        _game = world.FindFirstObjectByType<game::BombMinigame>();
        if (!_game) {
            return engine::Error{"the round has no BombMinigame (see the log)"};
        }
        return {};
    }
    void Observe(engine::World& world, BotMatchResult& r) override {
        const game::BombMinigame* g = _game.Get();
        if (!g)
            return;
        if (!r.started && g->IsArmed())
            Begin(world, r);
        // Defused() is the winner's test: an explosion and a countdown run out both leave it false
        // and count as lost.
        if (!r.decided && g->IsOver())
            Decide(world, r, g->Defused());
    }
    std::string Details(const BotMatchResult&) const override {
        const game::BombMinigame* g = _game.Get();
        // Read from the bomb at the time of the call, not from the result; if the bomb is gone the
        // text is empty and FormatBotMatchResult leaves its space out too.
        return g ? fmt::format("steps={}/{} countdown={:.0f}", g->StepsDone(), g->StepsDrawn(),
                               g->Seconds())
                 : std::string();
    }
    std::string Stalled(const BotMatchResult& r) const override {
        return !r.started   ? "the bomb was never armed"
               : !r.decided ? "the bomb neither went off nor was defused"
                            : "the result never reached the game loop";
    }

private:
    engine::Ref<game::BombMinigame> _game;
};

// A Staple Stack round: on from its first frame, decided by the board when its countdown ends;
// counts the player's points, place and staples stacked of those dropped.
class StapleStackWatch final : public BotMatch::Watch {
public:
    engine::Result<void> Attach(engine::World& world, BotMatchResult&) override {
        _game = world.FindFirstObjectByType<game::StapleStackGame>();
        if (!_game) {
            return engine::Error{"the round has no StapleStackGame (see the log)"};
        }
        return {};
    }
    void Observe(engine::World& world, BotMatchResult& r) override {
        const game::StapleStackGame* g = _game.Get();
        if (!g)
            return;
        // Unlike Paper Toss, the round is not taken as begun in Attach: the clock starts at the
        // first Observe that finds it playing.
        if (!r.started && g->IsPlaying())
            Begin(world, r);
        if (!r.decided && g->IsOver())
            Decide(world, r, g->PlayerWon());
    }
    std::string Details(const BotMatchResult&) const override {
        const game::StapleStackGame* g = _game.Get();
        // These figures come from the live board, so they are lost with it, unlike the hits and
        // throws kept in the result.
        return g ? fmt::format("score={} place={}/{} stacked={}/{}", g->Score(), g->Place(),
                               g->Competitors(), g->Landed(), g->Drops())
                 : std::string();
    }
    std::string Stalled(const BotMatchResult& r) const override {
        return !r.started   ? "the round never started"
               : !r.decided ? "the round's countdown never ended"
                            : "the result never reached the game loop";
    }

private:
    engine::Ref<game::StapleStackGame> _game;
};

// Any other minigame: its SimpleMinigame's result is all there is.
class ResultWatch final : public BotMatch::Watch {
public:
    // The fallback for minigames without a watch of their own. With no start to observe, time runs
    // from the end of the first frame.
    engine::Result<void> Attach(engine::World& world, BotMatchResult& r) override {
        _minigame = world.FindFirstObjectByType<game::SimpleMinigame>();
        if (!_minigame) {
            return engine::Error{"the scene has no SimpleMinigame to report a result"};
        }
        Begin(world, r);
        return {};
    }
    void Observe(engine::World& world, BotMatchResult& r) override {
        game::SimpleMinigame* m = _minigame.Get();
        // Here the report itself is the decision, so the two cannot come apart and Stalled needs
        // just one message.
        if (m && !r.decided && m->resultReported())
            Decide(world, r, m->lastResult());
    }
    std::string Details(const BotMatchResult&) const override { return {}; }
    std::string Stalled(const BotMatchResult&) const override {
        return "the round was not decided";
    }

private:
    engine::Ref<game::SimpleMinigame> _minigame;
};

}  // namespace

// Defined here rather than in the header because Watch is a complete type only in this file.
BotMatch::BotMatch() = default;

// A failure at any stage returns an error and destroys what was made so far. The bot is looked up
// before the scene is loaded, so a minigame without one fails early.
engine::Result<std::unique_ptr<BotMatch>> BotMatch::Create(const CommonOptions& common,
                                                           std::string_view name, float skill,
                                                           bool* unknownName) {
    std::unique_ptr<BotMatch> m(new BotMatch());
    m->_data = std::make_unique<RunDataFolder>(common, "bot");
    auto made = MakeGameWorld(m->_data->options());
    if (!made)
        return made.GetError();
    m->_game = std::move(*made);
    engine::World& world = *m->_game.world;
    auto found = FindPlayTarget(world, name);
    if (!found) {
        // Set for this failure alone, so that the caller can tell a mistyped name from a run that
        // went wrong; the pointer may be null.
        if (unknownName)
            *unknownName = true;
        return found.GetError();
    }
    const PlayTarget& target = *found;
    m->_scene = target.scene;
    // A target without a minigame name counts as having no bot, which leads to the same message as
    // a name nobody registered.
    const game::MinigameBots::AddBot* addBot =
        target.minigame.empty() ? nullptr
                                : game::MinigameBots::Of(world).FindMinigameBot(target.minigame);
    if (!addBot) {
        const auto names = game::MinigameBots::Of(world).MinigameNames();
        // The separator goes before every name but the first: "Bomb, Dodgeball".
        std::string known;
        for (const std::string& n : names)
            known += (known.empty() ? "" : ", ") + n;
        return engine::Error{fmt::format("no bot plays '{}' (minigames with a bot: {})",
                                         target.scene, known.empty() ? "none" : known)};
    }
    // Read before the scene loads, so the result line gives the level the match was played at,
    // whatever the result does to it later.
    m->_result.level = game::LevelsManager::CurrentLevel();
    if (!LoadPlayTarget(world, target))
        return engine::Error{
            fmt::format("the scene '{}' could not be loaded (see the log)", target.scene)};
    (*addBot)(world, game::BotSettings{skill});
    // The first frame wakes the scene (the dodgeball manager spawns the enemy).
    world.Step(kHeadlessFrameTime);
    // The frame just run counts as the first, so the frame limit in RunBotMatch includes it.
    m->_result.frames = 1;
    // Kept apart from the watch, because a decision in the minigame and its report to the game are
    // separate events. If none is found, Observe leaves reported as it is.
    m->_minigame = world.FindFirstObjectByType<game::SimpleMinigame>();
    // Chosen by what the first frame left in the scene, not by the requested name. The specific
    // watches come first; ResultWatch must stay last, since it would accept any scene with a
    // SimpleMinigame. A new watch needs its own test above it.
    if (game::DodgeBallGameManager::Instance()) {
        m->_watch = std::make_unique<DodgeballWatch>();
    } else if (world.FindFirstObjectByType<game::PaperTossGame>()) {
        m->_watch = std::make_unique<PaperTossWatch>();
    } else if (world.FindFirstObjectByType<game::BombMinigame>()) {
        m->_watch = std::make_unique<BombWatch>();
    } else if (world.FindFirstObjectByType<game::StapleStackGame>()) {
        m->_watch = std::make_unique<StapleStackWatch>();
    } else {
        m->_watch = std::make_unique<ResultWatch>();
    }
    // Attach has to follow the first frame, because objects such as the dodgeball enemy do not
    // exist before it.
    if (auto attached = m->_watch->Attach(world, m->_result); !attached)
        return engine::Error{
            fmt::format("the scene '{}': {}", target.scene, attached.ErrorMessage())};
    return m;
}

// The world is shut down and freed before its data folder, which it may still write to until then.
// The world is null when Create failed to make it.
BotMatch::~BotMatch() {
    if (_game.world)
        _game.world->Shutdown();
    _game.world.reset();
    _data.reset();
}

// The watch looks after the world has moved, so the frame count and the state it records belong to
// the same frame.
void BotMatch::Step() {
    _game.world->Step(kHeadlessFrameTime);
    ++_result.frames;
    Observe();
}

void BotMatch::Observe() {
    _watch->Observe(*_game.world, _result);
    // Once set, reported stays set, even if the minigame object goes away with its scene.
    if (!_result.reported && _minigame && _minigame->resultReported())
        _result.reported = true;
}

std::string BotMatch::Details() const {
    return _watch->Details(_result);
}

std::string BotMatch::Stalled() const {
    return _watch->Stalled(_result);
}

// Only meaningful for a finished match, since an undecided one would read as lost. For example:
// "play dodgeball: result=won hits-by-player=3 hits-by-enemy=1 time=12.40 frames=780 level=3
// seed=5 skill=0.70".
std::string FormatBotMatchResult(const std::string& label, const BotMatchResult& r,
                                 const std::string& details, std::uint64_t seed, float skill) {
    return fmt::format("{}: result={}{}{} time={:.2f} frames={} level={} seed={} skill={:.2f}",
                       label, r.playerWon ? "won" : "lost", details.empty() ? "" : " ", details,
                       r.matchSeconds, r.frames, r.level, seed, skill);
}

// Exit codes: 0 for a finished match, won or lost alike, 2 for an unknown name, and 1 for other
// failures and for a match without a result.
int RunBotMatch(const CommonOptions& common, const std::string& name, float skill, int maxFrames) {
    bool unknownName = false;
    auto made = BotMatch::Create(common, name, skill, &unknownName);
    if (!made) {
        std::fprintf(stderr, "breakroom play: %s\n", made.ErrorMessage().c_str());
        return unknownName ? 2 : 1;
    }
    std::unique_ptr<BotMatch> match = std::move(*made);
    // frames is already 1 after Create, so a limit of 600 allows 599 more steps, and a limit of 1
    // or less allows none.
    while (!match->Finished() && match->result().frames < maxFrames)
        match->Step();
    const BotMatchResult& r = match->result();
    if (!match->Finished()) {
        std::fprintf(
            stderr, "breakroom play: no result after %d frames (%.0f simulated seconds): %s\n",
            r.frames, static_cast<double>(r.frames) * kHeadlessFrameTime, match->Stalled().c_str());
        return 1;
    }
    std::string label = "play ";
    // Drops spaces and lowers the case, so a scene called "Paper Toss" is labelled "play
    // papertoss". The cast to unsigned char is needed because tolower is undefined for negative
    // values, which a plain char can hold.
    for (const char c : match->scene()) {
        if (c != ' ')
            label += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::puts(FormatBotMatchResult(label, r, match->Details(), common.seed, skill).c_str());
    return 0;
}

}  // namespace breakroom::app

// The whole game per frame, headless on the content folder, each minigame played by its bot
// round after round: the dodgeball match, Paper Toss, the bomb and Staple Stack. The frame
// loops are bench/common's RunFrames, counting what the frame's own thread allocates.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/BotMatch.h"
#include "app/DataFolder.h"
#include "app/GameWorld.h"
#include "app/Headless.h"
#include "app/PlayTarget.h"
#include "bench/common/SteadyFrames.h"
#include "game/flow/MinigameBots.h"
#include "game/flow/SimpleMinigame.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/gadgets/ObjectSpawner.h"
#include "game/minigames/staplestack/StapleStackGame.h"

namespace {

using breakroom::app::BotMatch;
using breakroom::app::CommonOptions;
using breakroom::bench::FrameAllocations;

// Reported counters (FrameAllocations' and these):
//   steady_allocs_per_frame  heap allocations per frame while a round is under way (the
//                            dodgeball: from the start tap to the knock-out): the steady
//                            state, target 0
//   allocs_per_frame         the same over every timed frame, the opening show and the end
//                            included
//   steady_frames_allocating the share of steady frames that allocate at all
//   sim_to_real              simulated seconds played per real second
//   matches                  rounds played (each stops once its result is reported)
void ReportPlay(benchmark::State& state, const FrameAllocations& counted, int matches) {
    state.counters["sim_to_real"] =
        benchmark::Counter(static_cast<double>(counted.frames) * breakroom::app::kHeadlessFrameTime,
                           benchmark::Counter::kIsRate);
    state.counters["matches"] = matches;
}

// A match of `minigame` made afresh (a world of its own) whenever the last one has finished.
struct FreshMatches {
    benchmark::State& state;
    const char* minigame;
    std::uint64_t seed = 1;
    int made = 0;
    std::unique_ptr<BotMatch> match;

    // False (the run skipped with the error) when a match cannot be made.
    bool Make() {
        match.reset();
        auto next = BotMatch::Create(
            CommonOptions{.contentDir = BREAKROOM_CONTENT_DIR, .seed = seed++}, minigame, 0.7f);
        if (!next) {
            state.SkipWithError(next.ErrorMessage().c_str());
            return false;
        }
        match = std::move(*next);
        match->world().log.SetConsole(false);
        ++made;
        return true;
    }
    // Before each frame: a new match once the last is over, made outside the timing.
    bool Between() {
        if (match && !match->Finished())
            return true;
        state.PauseTiming();
        const bool ok = Make();
        state.ResumeTiming();
        return ok;
    }
};

void BM_DodgeballFrame(benchmark::State& state) {
    FreshMatches matches{state, "dodgeball"};
    if (!matches.Make())
        return;
    const FrameAllocations counted = breakroom::bench::RunFrames(
        state, [&] { return matches.Between(); },
        [&] {
            BotMatch& match = *matches.match;
            const bool wasDecided = match.result().decided;
            const bool started = match.result().started;
            match.Step();
            // The frame that decides the match (the knock-out, the result reported, the next
            // game asked for) is the end of the steady state, not part of it.
            return started && !wasDecided && !match.result().decided;
        });
    ReportPlay(state, counted, matches.made);
}
BENCHMARK(BM_DodgeballFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(5.0);

// Short rounds in one world: the minigame's scene and level are loaded again after each
// result (a fresh world per round of a few seconds would time the content loading and the
// saves instead), with its bot added each time. `steady` says when a round is under way.
// A new round is stepped, untimed, up to its first fixed step, in which the physics world
// builds the new scene's colliders (part of loading it, not of the steady state). The first
// round is played whole before the timing starts, so that the world's first-use costs (the
// interface's first tap) stay out of the figure. Counters as above.
template <typename Steady>
void ReplayFrames(benchmark::State& state, const char* name, Steady steady) {
    using namespace breakroom;
    app::RunDataFolder data(app::CommonOptions{.contentDir = BREAKROOM_CONTENT_DIR, .seed = 1},
                            "bench");
    auto made = app::MakeGameWorld(data.options());
    if (!made) {
        state.SkipWithError(made.ErrorMessage().c_str());
        return;
    }
    app::GameWorld game = std::move(*made);
    platform::engine::World& world = *game.world;
    world.log.SetConsole(false);
    const auto target = app::FindPlayTarget(world, name);
    const auto* addBot =
        target ? game::MinigameBots::Of(world).FindMinigameBot(target->minigame) : nullptr;
    if (!addBot) {
        state.SkipWithError(("no bot plays " + std::string(name)).c_str());
        return;
    }
    game::SimpleMinigame* minigame = nullptr;
    int rounds = 0;
    const auto fresh = [&] {
        app::LoadPlayTarget(world, *target);
        (*addBot)(world, game::BotSettings{0.7f});
        const float fixedBefore = world.time.fixedTime();
        do
            world.Step(app::kHeadlessFrameTime);
        while (world.time.fixedTime() == fixedBefore);
        minigame = world.FindFirstObjectByType<game::SimpleMinigame>();
        ++rounds;
    };
    const auto over = [&] { return !minigame || minigame->resultReported(); };
    fresh();
    for (int i = 0; i < BotMatch::kDefaultMaxFrames && !over(); ++i)
        world.Step(app::kHeadlessFrameTime);
    rounds = 0;
    fresh();
    const FrameAllocations counted = bench::RunFrames(
        state,
        [&] {
            if (!over())
                return true;
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
            return true;
        },
        [&] {
            const bool wasSteady = steady(world);
            world.Step(app::kHeadlessFrameTime);
            // The frame that decides the round is its end, not part of the steady state.
            return wasSteady && steady(world);
        });
    ReportPlay(state, counted, rounds);
    world.Shutdown();
}

void BM_BombFrame(benchmark::State& state) {
    ReplayFrames(state, "bomb", [](breakroom::platform::engine::World& world) {
        auto* g = world.FindFirstObjectByType<breakroom::game::BombMinigame>();
        return g && g->IsArmed() && !g->IsOver();
    });
}
void BM_StapleStackFrame(benchmark::State& state) {
    ReplayFrames(state, "staple stack", [](breakroom::platform::engine::World& world) {
        auto* g = world.FindFirstObjectByType<breakroom::game::StapleStackGame>();
        return g && g->IsPlaying() && !g->IsOver();
    });
}
BENCHMARK(BM_BombFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_StapleStackFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Paper Toss rounds played by its bot (skill 0.7). Counters:
//   steady_allocs_per_frame  heap allocations per frame while the round is on, after its first
//                            throw (a fresh world each round: the first touch and throw
//                            allocate what the touch layer and the interface keep), with every
//                            ball back in the spawner's pool (aiming, dragging, the launcher
//                            springing home): target 0
//   flight_allocs_per_frame  the same for frames with a ball out of the pool
//   allocs_per_frame         over every timed frame, throws and decisions included
//   rounds                   rounds played
void BM_PaperTossFrame(benchmark::State& state) {
    FreshMatches matches{state, "papertoss"};
    breakroom::game::ObjectSpawner* spawner = nullptr;
    int pool = 0;
    // The spawner of the match just made, with its pool full.
    const auto findSpawner = [&] {
        spawner = matches.match->world().FindFirstObjectByType<breakroom::game::ObjectSpawner>();
        pool = spawner ? spawner->ReadyCount("Ball") : 0;
        if (!spawner)
            state.SkipWithError("the round has no spawner");
        return spawner != nullptr;
    };
    if (!matches.Make() || !findSpawner())
        return;
    FrameAllocations flight;
    breakroom::bench::RunFrames(
        state,
        [&] {
            if (!matches.match->Finished())
                return true;
            return matches.Between() && findSpawner();
        },
        [&] {
            BotMatch& match = *matches.match;
            const bool wasDecided = match.result().decided;
            // The round's first drag and throw use the touch layer and the interface for the
            // first time in this world (a fresh one each round): warm frames are those after it.
            const bool warm = match.result().throws > 0;
            const bool fullBefore = spawner->ReadyCount("Ball") == pool;
            const std::size_t before = breakroom::bench::ThreadAllocations();
            match.Step();
            const bool on = !wasDecided && !match.result().decided;
            const bool steady = on && warm && fullBefore && spawner->ReadyCount("Ball") == pool;
            if (on && !steady)
                flight.Count(breakroom::bench::ThreadAllocations() - before, true);
            return steady;
        });
    state.counters["flight_allocs_per_frame"] =
        flight.frames ? static_cast<double>(flight.allocs) / static_cast<double>(flight.frames)
                      : 0.0;
    state.counters["rounds"] = matches.made;
}
BENCHMARK(BM_PaperTossFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Whole matches of the seeds 3, 8 and 11 at skill 0.7, each from the making of its world to
// its reported result, one iteration playing all three. Reported counters: sim_to_real
// (simulated seconds played per real second over the three) and FrameAllocations' counters
// (steady: from the start tap to the knock-out).
void BM_DodgeballMatch(benchmark::State& state) {
    constexpr std::uint64_t kSeeds[] = {3, 8, 11};
    FrameAllocations counted;
    for (auto _ : state) {
        for (std::uint64_t seed : kSeeds) {
            auto made =
                BotMatch::Create(CommonOptions{.contentDir = BREAKROOM_CONTENT_DIR, .seed = seed},
                                 "dodgeball", 0.7f);
            if (!made) {
                state.SkipWithError(made.ErrorMessage().c_str());
                return;
            }
            std::unique_ptr<BotMatch> match = std::move(*made);
            match->world().log.SetConsole(false);
            for (int i = 0; i < BotMatch::kDefaultMaxFrames && !match->Finished(); ++i) {
                breakroom::bench::CountFrame(counted, [&] {
                    const bool wasDecided = match->result().decided;
                    const bool started = match->result().started;
                    match->Step();
                    return started && !wasDecided && !match->result().decided;
                });
            }
        }
    }
    counted.Report(state);
    state.counters["sim_to_real"] =
        benchmark::Counter(static_cast<double>(counted.frames) * breakroom::app::kHeadlessFrameTime,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DodgeballMatch)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();

// The whole game per frame, headless on the content folder, each minigame played by its bot
// round after round: the dodgeball match, Paper Toss, the bomb and Staple Stack.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/BotMatch.h"
#include "app/DataFolder.h"
#include "app/GameWorld.h"
#include "app/Headless.h"
#include "app/PlayTarget.h"
#include "bench/common/AllocCounter.h"
#include "game/flow/MinigameBots.h"
#include "game/flow/SimpleMinigame.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/gadgets/ObjectSpawner.h"
#include "game/minigames/staplestack/StapleStackGame.h"

namespace {

using breakroom::app::BotMatch;
using breakroom::app::CommonOptions;

// Reported counters:
//   steady_allocs_per_frame  heap allocations per frame while the match is under way (from
//                            the start tap to the knock-out): the steady state, target 0
//   allocs_per_frame         the same over every frame, the opening show and the end included
//   steady_frames_allocating the share of steady frames that allocate at all
//   sim_to_real              simulated seconds played per real second
//   matches                  rounds played (each stops once its result is reported)

// What a run of frames allocated, all of them and the steady ones a benchmark counts.
struct FrameAllocations {
    std::size_t frames = 0, allocs = 0, steadyFrames = 0, steadyAllocs = 0, allocating = 0;

    void Count(std::size_t made, bool steady) {
        ++frames;
        allocs += made;
        if (steady) {
            ++steadyFrames;
            steadyAllocs += made;
            allocating += made > 0 ? 1 : 0;
        }
    }
    // steady_allocs_per_frame, allocs_per_frame, steady_frames_allocating and the simulated
    // seconds per real second (sim_to_real).
    void Report(benchmark::State& state) const {
        const auto per = [](std::size_t n, std::size_t d) {
            return d ? static_cast<double>(n) / static_cast<double>(d) : 0.0;
        };
        state.counters["steady_allocs_per_frame"] = per(steadyAllocs, steadyFrames);
        state.counters["allocs_per_frame"] = per(allocs, frames);
        state.counters["steady_frames_allocating"] = per(allocating, steadyFrames);
        state.counters["sim_to_real"] =
            benchmark::Counter(static_cast<double>(frames) * breakroom::app::kHeadlessFrameTime,
                               benchmark::Counter::kIsRate);
    }
};

void BotFrames(benchmark::State& state, const char* minigame) {
    std::unique_ptr<BotMatch> match;
    std::uint64_t seed = 1;
    std::string error;
    auto fresh = [&] {
        match.reset();
        auto made = BotMatch::Create(
            CommonOptions{.contentDir = BREAKROOM_CONTENT_DIR, .seed = seed++}, minigame, 0.7f);
        if (!made) {
            error = made.ErrorMessage();
            return;
        }
        match = std::move(*made);
        match->world().log.SetConsole(false);
    };
    fresh();
    if (!match) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameAllocations counted;
    int matches = 1;
    for (auto _ : state) {
        if (match->Finished()) {
            state.PauseTiming();
            fresh();
            ++matches;
            state.ResumeTiming();
            if (!match) {
                state.SkipWithError(error.c_str());
                return;
            }
        }
        const bool wasDecided = match->result().decided;
        const bool started = match->result().started;
        const std::size_t before = breakroom::bench::Allocations();
        match->Step();
        // The frame that decides the match (the knock-out, the result reported, the next game
        // asked for) is the end of the steady state, not part of it.
        const bool steady = started && !wasDecided && !match->result().decided;
        counted.Count(breakroom::bench::Allocations() - before, steady);
    }
    counted.Report(state);
    state.counters["matches"] = matches;
}
void BM_DodgeballFrame(benchmark::State& state) {
    BotFrames(state, "dodgeball");
}
// Short rounds in one world: the minigame's scene and level are loaded again after each
// result (a fresh world per round of a few seconds would time the content loading and the
// saves instead), with its bot added each time. `steady` says when a round is under way.
// Counters as for BotFrames, counting what the frame's own thread allocates (the analytics
// worker writes the round's events on a thread of its own).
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
    auto fresh = [&] {
        app::LoadPlayTarget(world, *target);
        (*addBot)(world, game::BotSettings{0.7f});
        world.Step(app::kHeadlessFrameTime);
        minigame = world.FindFirstObjectByType<game::SimpleMinigame>();
    };
    fresh();
    FrameAllocations counted;
    int rounds = 1;
    for (auto _ : state) {
        if (!minigame || minigame->resultReported()) {
            state.PauseTiming();
            fresh();
            ++rounds;
            state.ResumeTiming();
        }
        const bool wasSteady = steady(world);
        const std::size_t before = breakroom::bench::ThreadAllocations();
        world.Step(app::kHeadlessFrameTime);
        // The frame that decides the round is its end, not part of the steady state.
        counted.Count(breakroom::bench::ThreadAllocations() - before, wasSteady && steady(world));
    }
    counted.Report(state);
    state.counters["matches"] = rounds;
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
BENCHMARK(BM_DodgeballFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(5.0);
BENCHMARK(BM_BombFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_StapleStackFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Paper Toss rounds played by its bot (skill 0.7). Counters:
//   steady_allocs_per_frame  heap allocations per frame while the round is on, after its first
//                            throw (a fresh world each round: the first touch and throw
//                            allocate what the touch layer and the interface keep), with every
//                            ball back in the spawner's pool (aiming, dragging, the launcher
//                            springing home): target 0
//   flight_allocs_per_frame  the same for frames with a ball out of the pool
//   allocs_per_frame         over every frame, throws and decisions included
//   rounds                   rounds played
void BM_PaperTossFrame(benchmark::State& state) {
    std::unique_ptr<BotMatch> match;
    std::uint64_t seed = 1;
    std::string error;
    breakroom::game::ObjectSpawner* spawner = nullptr;
    int pool = 0;
    auto fresh = [&] {
        match.reset();
        auto made = BotMatch::Create(
            CommonOptions{.contentDir = BREAKROOM_CONTENT_DIR, .seed = seed++}, "papertoss", 0.7f);
        if (!made) {
            error = made.ErrorMessage();
            return;
        }
        match = std::move(*made);
        match->world().log.SetConsole(false);
        spawner = match->world().FindFirstObjectByType<breakroom::game::ObjectSpawner>();
        pool = spawner ? spawner->ReadyCount("Ball") : 0;
    };
    fresh();
    if (!match || !spawner) {
        state.SkipWithError(match ? "the round has no spawner" : error.c_str());
        return;
    }
    std::size_t frames = 0, allocs = 0, steadyFrames = 0, steadyAllocs = 0, flightFrames = 0,
                flightAllocs = 0;
    int rounds = 1;
    for (auto _ : state) {
        if (match->Finished()) {
            state.PauseTiming();
            fresh();
            ++rounds;
            state.ResumeTiming();
            if (!match || !spawner) {
                state.SkipWithError("a new round could not be made");
                return;
            }
        }
        const bool wasDecided = match->result().decided;
        // The round's first drag and throw use the touch layer and the interface for the first
        // time in this world (a fresh one each round): warm frames are those after it.
        const bool warm = match->result().throws > 0;
        const bool fullBefore = spawner->ReadyCount("Ball") == pool;
        const std::size_t before = breakroom::bench::Allocations();
        match->Step();
        const std::size_t made = breakroom::bench::Allocations() - before;
        const bool on = !wasDecided && !match->result().decided;
        const bool fullAfter = spawner->ReadyCount("Ball") == pool;
        ++frames;
        allocs += made;
        if (on && warm && fullBefore && fullAfter) {
            ++steadyFrames;
            steadyAllocs += made;
        } else if (on) {
            ++flightFrames;
            flightAllocs += made;
        }
    }
    const auto per = [](std::size_t n, std::size_t d) {
        return d ? static_cast<double>(n) / static_cast<double>(d) : 0.0;
    };
    state.counters["steady_allocs_per_frame"] = per(steadyAllocs, steadyFrames);
    state.counters["flight_allocs_per_frame"] = per(flightAllocs, flightFrames);
    state.counters["allocs_per_frame"] = per(allocs, frames);
    state.counters["rounds"] = rounds;
}
BENCHMARK(BM_PaperTossFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Whole matches of the seeds 3, 8 and 11 at skill 0.7, each from the making of its world to
// its reported result, one iteration playing all three. Reported counters:
//   sim_to_real              simulated seconds played per real second over the three
//   steady_allocs_per_frame  heap allocations per frame from the start tap to the knock-out
void BM_DodgeballMatch(benchmark::State& state) {
    constexpr std::uint64_t kSeeds[] = {3, 8, 11};
    std::size_t frames = 0, steadyFrames = 0, steadyAllocs = 0;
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
                const bool wasDecided = match->result().decided;
                const bool started = match->result().started;
                const std::size_t before = breakroom::bench::Allocations();
                match->Step();
                const std::size_t made = breakroom::bench::Allocations() - before;
                ++frames;
                if (started && !wasDecided && !match->result().decided) {
                    ++steadyFrames;
                    steadyAllocs += made;
                }
            }
        }
    }
    state.counters["sim_to_real"] =
        benchmark::Counter(static_cast<double>(frames) * breakroom::app::kHeadlessFrameTime,
                           benchmark::Counter::kIsRate);
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
}
BENCHMARK(BM_DodgeballMatch)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();

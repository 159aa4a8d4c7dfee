// Frame cost of pooled effects and sounds in their steady state: looping particle effects
// emitting and retiring particles, pooled copies handed out and back, playing audio voices.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/SteadyFrames.h"
#include "game/foundation/pools/ObjectPooler.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"

namespace {

using namespace breakroom::platform::engine;
using breakroom::game::ObjectPooler;
using breakroom::game::PoolItem;
using breakroom::platform::audio::AudioClip;
using breakroom::platform::audio::AudioSource;
using breakroom::platform::particles::ParticleBurst;
using breakroom::platform::particles::ParticleSystem;

constexpr float kFrame = 1.0f / 60;

// Runs perFrame and then one world step inside each counted frame, so the caller's work is
// measured together with the engine's. Pass an empty callable to measure the step alone. Setup and
// warm-up belong before this call.
template <typename Body>
void RunFrames(benchmark::State& state, World& world, Body&& perFrame) {
    breakroom::bench::RunSteadyFrames(state, [&] {
        perFrame();
        world.Step(kFrame);
    });
}

void BM_ParticlesFrame(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    const auto n = static_cast<int>(state.range(0));
    std::size_t particles = 0;
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < n; ++i) {
        auto& ps = world.CreateObject("fx").AddComponent<ParticleSystem>();
        // With a one-second lifetime, 30 particles a second keep about 30 alive, and the burst of
        // 10 in each one-second cycle adds about 10 more. That is roughly 40 per system, or 4000
        // for Arg(100).
        ps.main.duration = 1;
        ps.main.startLifetime = 1;
        ps.emission.rateOverTime = 30;
        ps.emission.bursts = {ParticleBurst{.time = 0.5f, .count = 10.0f}};
        systems.push_back(&ps);
    }
    // 180 frames of 1/60 s make three seconds, three full cycles of the effect.
    world.StepFrames(180, kFrame);  // past the first lifetimes: particles born and dying
    RunFrames(state, world, [] {});
    // Summed after the timed loop, so the counting costs the measured frames nothing; the counter
    // shows the particles alive at the end.
    for (ParticleSystem* ps : systems)
        particles += static_cast<std::size_t>(ps->particleCount());
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_ParticlesFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PooledCopyRequestAndHandBack(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    auto& tmpl = world.resources.Add(std::make_unique<CodeTemplate>(
        [](World& w, SceneObject* parent) { return &w.CreateObject("Coin", parent); }));
    auto& holder = world.CreateObject("Pooler");
    // The holder stays inactive until itemsToPool is filled, so the pooler first becomes active
    // with its list complete.
    holder.SetActive(false);
    auto& pooler = holder.AddComponent<ObjectPooler>();
    const auto n = static_cast<int>(state.range(0));
    // The pool size equals the number of copies requested per frame, so a frame uses the whole
    // pool once.
    pooler.itemsToPool.push_back(
        PoolItem{.itemName = "Coins", .objectToPool = &tmpl, .amountToPool = n});
    holder.SetActive(true);
    world.StepFrames(3, kFrame);
    std::vector<SceneObject*> out;
    // clear() keeps this capacity, so the n push_backs of a frame don't allocate and add nothing
    // to the pooler's own count.
    out.reserve(static_cast<std::size_t>(n));
    // Each frame: every copy handed out at a position, then all handed back.
    RunFrames(state, world, [&] {
        out.clear();
        for (int i = 0; i < n; ++i)
            out.push_back(pooler.GetPooledObject("Coins", Vec3{1, 2, 3}));
        // Deactivating a copy is what hands it back. It happens before the world step, so the step
        // runs with the copies inactive and the next frame can request all n again.
        for (SceneObject* o : out)
            o->SetActive(false);
    });
}
BENCHMARK(BM_PooledCopyRequestAndHandBack)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_AudioVoicesFrame(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    // 4000 zero samples at 8000 a second last half a second, or 30 frames; looping keeps the
    // voices playing beyond that. All sources share this one clip.
    auto& clip =
        world.resources.Add(AudioClip::Create("loop", 1, 8000, std::vector<std::int16_t>(4000)));
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& s = world.CreateObject("speaker").AddComponent<AudioSource>();
        s.clip = &clip;
        s.loop = true;
        s.Play();
    }
    world.StepFrames(3, kFrame);
    RunFrames(state, world, [] {});
}
BENCHMARK(BM_AudioVoicesFrame)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

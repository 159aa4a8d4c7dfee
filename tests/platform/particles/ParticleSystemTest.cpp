/*
 * Drives particle systems through a World in frames of a tenth of a second and checks particle
 * counts, play state and stop notifications against numbers worked out by hand. Make builds a
 * system on an inactive object, applies the test's settings and then switches the object on. The
 * tests step the world or call Emit, Play and Stop, and a StopWatcher counts how often a system
 * reports that it has finished. That report waits until emission has ended and the particles of
 * the system and its children are gone.
 */
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/World.h"

namespace breakroom::platform::particles {
namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::World;
using engine::WorldDesc;

// Ten frames make a second, so a rate of 20 a second means 2 particles a frame.
constexpr float kFrame = 0.1f;

class ParticleSystemTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};

    // A system configured before it is first enabled (so playOnAwake sees the settings).
    // By default it emits nothing by itself and its particles live 10 seconds.
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure = {},
                         SceneObject* parent = nullptr, const char* name = "effect") {
        SceneObject& o = world.CreateObject(name, parent);
        o.SetActive(false);
        auto& ps = o.AddComponent<ParticleSystem>();
        // Zero keeps the counts exact: a test sees just the particles it asks for by hand, by
        // burst or by its own rate.
        ps.emission.rateOverTime = 0;
        ps.main.startLifetime = 10.0f;
        if (configure)
            configure(ps);
        o.SetActive(true);
        return ps;
    }
};

// Counts `stopped` notifications of one system.
struct StopWatcher {
    explicit StopWatcher(ParticleSystem& ps) {
        // The lambda keeps this watcher's address, so a watcher must not be copied or moved while
        // its system can still notify.
        ps.stopped.Add([this](ParticleSystem&) { ++count; });
    }
    int count = 0;
};

TEST_F(ParticleSystemTest, EmitAddsExactlyThatManyWithTheMainModuleValues) {
    auto& ps = Make([](ParticleSystem& p) {
        p.main.startSize = MinMaxCurve(0.5f, 0.75f);
        p.main.startColor = engine::Color::Red();
        p.main.playOnAwake = false;
    });
    ps.Emit(7);
    ASSERT_EQ(ps.particleCount(), 7);
    EXPECT_FALSE(ps.isPlaying()) << "emitting by hand does not play the system";
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 0.75f);
        EXPECT_EQ(p.color, engine::Color::Red());
        EXPECT_FLOAT_EQ(p.remainingLifetime, 10);
    }
    // Zero and negative counts are accepted and add nothing.
    ps.Emit(0);
    ps.Emit(-3);
    EXPECT_EQ(ps.particleCount(), 7);

    // Particles emitted by hand still move and die.
    world.StepFrames(101, kFrame);
    // 101 frames make 10.1 s, one frame more than the 10 s lifetime, so rounding in the summed
    // frame times cannot leave a particle alive.
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Each run gets a world of its own, so the random numbers start afresh from the seed and
    // nothing drawn in an earlier run can shift them.
    auto positions = [](std::uint64_t seed) {
        World w{WorldDesc{.seed = seed, .consoleLog = false}};
        auto& ps = w.CreateObject("e").AddComponent<ParticleSystem>();
        ps.emission.rateOverTime = 20;
        w.StepFrames(5, kFrame);
        std::vector<Vec3> out;
        for (const Particle& p : ps.particles())
            out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(42), positions(42));
    EXPECT_NE(positions(42), positions(43));
    EXPECT_EQ(positions(42).size(), 10u) << "20 a second for half a second";
}

TEST_F(ParticleSystemTest, EmitParamsPlaceParticlesAndTheCapHolds) {
    auto& ps = Make([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.maxParticles = 4;
    });
    ps.transform().SetPosition({5, 0, 0});
    // The given position is used as it stands, not moved by the transform at x = 5. Three
    // particles go in here, so with a cap of 4 the next call for 3 adds just one. That one, at
    // index 3, comes from the shape around the transform.
    ps.Emit(EmitParams{.position = Vec3{1, 2, 3}, .startSize = 2.0f}, 3);
    ps.Emit(3);
    ASSERT_EQ(ps.particleCount(), 4);
    EXPECT_EQ(ps.particles()[0].position, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(ps.particles()[0].startSize, 2);
    EXPECT_LE(Vec3::Distance(ps.particles()[3].position, {5, 0, 0}), ps.shape.radius + 1e-4f);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndAgainEachLoop) {
    auto& ps = Make([](ParticleSystem& p) {
        p.main.duration = 1.05f;  // cycle ends away from the frame times
        p.main.looping = true;
        p.emission.bursts = {
            ParticleBurst{.time = 0, .count = 5.0f},
            ParticleBurst{.time = 0.45f, .count = 2.0f, .cycleCount = 3, .repeatInterval = 0.2f},
        };
    });
    EXPECT_EQ(ps.emission.burstCount(), 2);
    EXPECT_EQ(ps.particleCount(), 0) << "nothing before the first frame";

    // Here expected is a running total: with 10 s lifetimes no particle dies in the 1.1 s this
    // test covers.
    struct Step {
        int frames;
        int expected;
    };
    // Times after each step: 0.1 -> 5; 0.5 -> +2 (0.45); 0.7 -> +2 (0.65); 0.9 -> +2 (0.85);
    // 1.0 -> nothing; 1.1 -> the next cycle's time-0 burst, +5.
    const Step steps[] = {{1, 5}, {4, 7}, {2, 9}, {2, 11}, {1, 11}, {1, 16}};
    for (const Step& s : steps) {
        world.StepFrames(s.frames, kFrame);
        EXPECT_EQ(ps.particleCount(), s.expected) << "at t=" << world.time.time();
    }
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeWithoutLosingFractions) {
    auto& ps = Make([](ParticleSystem& p) { p.emission.rateOverTime = 15; });
    world.StepFrames(10, kFrame);  // 1.5 per frame
    // Rounding 1.5 down in each frame would end at 10 and rounding up at 20, so 15 shows that the
    // half particle is carried to the next frame.
    EXPECT_EQ(ps.particleCount(), 15);
}

TEST_F(ParticleSystemTest, StopWithClearingNotifiesOnceAndSwitchesOff) {
    auto& ps = Make([](ParticleSystem& p) {
        p.main.stopAction = ParticleSystemStopAction::Disable;
        p.emission.rateOverTime = 10;
    });
    StopWatcher watcher(ps);
    world.StepFrames(3, kFrame);
    ASSERT_TRUE(ps.isPlaying());
    ASSERT_GT(ps.particleCount(), 0);

    // Clearing leaves no particles to wait for, so the notification and the stop action both
    // happen inside this call, before any further frame.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(watcher.count, 1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.gameObject().activeSelf()) << "the Disable stop action switched it off";

    // The system has already finished, so a second Stop and more frames must not notify again.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    world.StepFrames(3, kFrame);
    EXPECT_EQ(watcher.count, 1);
}

TEST_F(ParticleSystemTest, StopEmittingWaitsForTheLastParticle) {
    auto& ps = Make([](ParticleSystem& p) {
        p.main.startLifetime = 0.5f;
        p.emission.rateOverTime = 10;
    });
    StopWatcher watcher(ps);
    world.StepFrames(3, kFrame);
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "particles still out";
    EXPECT_EQ(watcher.count, 0);
    // The count is taken after Stop, and the check after the next frame allows particles to die in
    // it but not the total to grow.
    const int left = ps.particleCount();
    world.Step(kFrame);
    EXPECT_LT(ps.particleCount(), left + 1) << "no new particles after Stop";
    // The last particles came out at 0.3 s at the latest and live 0.5 s, so they are gone by 0.8
    // s; these frames reach 0.9 s.
    world.StepFrames(5, kFrame);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(watcher.count, 1);
    EXPECT_TRUE(ps.gameObject().activeSelf()) << "stop action None leaves it on";
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEndsByItself) {
    auto& ps = Make([](ParticleSystem& p) {
        p.main.duration = 0.3f;
        p.main.looping = false;
        p.main.startLifetime = 0.45f;
        p.main.stopAction = ParticleSystemStopAction::Destroy;
        p.emission.bursts = {ParticleBurst{.time = 0, .count = 4.0f}};
    });
    StopWatcher watcher(ps);
    // This reference turns false once the object is destroyed, so it can still be asked when ps
    // may no longer be used.
    engine::Ref<SceneObject> object(ps.gameObject());
    // Three frames use up the 0.3 s duration, but the burst from the first frame lives 0.45 s.
    // Emission is therefore over while the end has not yet been reported; the next three frames
    // outlast the particles.
    world.StepFrames(3, kFrame);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(watcher.count, 0);
    world.StepFrames(3, kFrame);
    EXPECT_EQ(watcher.count, 1);
    EXPECT_FALSE(object) << "the Destroy stop action destroyed the object";
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildrenAndTheParentWaitsForThem) {
    auto& parent = Make([](ParticleSystem& p) { p.main.playOnAwake = false; });
    auto& child = Make(
        [](ParticleSystem& p) {
            p.main.playOnAwake = false;
            p.main.startLifetime = 0.3f;
            p.emission.rateOverTime = 10;
        },
        &parent.gameObject(), "child");
    StopWatcher parentStops(parent);
    StopWatcher childStops(child);

    // With false the call stays on this one system. The plain Play after it reaches the child
    // although the parent is already playing.
    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());

    world.StepFrames(3, kFrame);
    ASSERT_GT(child.particleCount(), 0);
    parent.Stop();  // both stop emitting; only the child has particles
    EXPECT_EQ(parentStops.count, 0) << "the child's particles are still out";
    // IsAlive counts the children unless told not to. The parent has no particles of its own, so
    // alone it is already dead, yet its notification is held back for the child.
    EXPECT_TRUE(parent.IsAlive());
    EXPECT_FALSE(parent.IsAlive(false));
    // The child's last particles live 0.3 s, and five frames are 0.5 s, enough for both systems to
    // finish.
    world.StepFrames(5, kFrame);
    EXPECT_EQ(childStops.count, 1);
    EXPECT_EQ(parentStops.count, 1);
}

TEST_F(ParticleSystemTest, SwitchingOffClearsQuietlyAndSwitchingOnPlaysAgain) {
    auto& ps = Make([](ParticleSystem& p) { p.emission.rateOverTime = 10; });
    StopWatcher watcher(ps);
    world.StepFrames(2, kFrame);
    // Deactivating drops the particles and the play state at once, without a frame and without a
    // notification.
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(watcher.count, 0) << "switching off is not finishing";

    ps.Play();
    EXPECT_FALSE(ps.isPlaying()) << "an inactive system does not play";

    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying()) << "playOnAwake plays on enable";
    // Switching on starts a new run from zero; the 0.2 s played before does not count.
    EXPECT_FLOAT_EQ(ps.time(), 0);
}

TEST_F(ParticleSystemTest, PlayingAPlayingSystemGoesOn) {
    auto& ps = Make([](ParticleSystem& p) { p.main.duration = 2; });
    world.StepFrames(5, kFrame);
    // Play on a running system must leave its clock alone, here at five frames or 0.5 s.
    ps.Play();
    EXPECT_NEAR(ps.time(), 0.5f, 1e-4f);
    // No particles are out, so Stop ends the run at once and the next Play begins a new one.
    ps.Stop();
    ps.Play();
    EXPECT_FLOAT_EQ(ps.time(), 0) << "a stopped system starts its duration again";
}

TEST_F(ParticleSystemTest, AStoppedListenerMayPlayAgainAndTheStopActionWaits) {
    auto& ps =
        Make([](ParticleSystem& p) { p.main.stopAction = ParticleSystemStopAction::Disable; });
    ps.stopped.Add([](ParticleSystem& p) { p.Play(); });
    // The listener runs inside this call and starts the system again. The Disable action must not
    // follow then, or it would switch off a system that is playing.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.gameObject().activeSelf());
}

}  // namespace
}  // namespace breakroom::platform::particles

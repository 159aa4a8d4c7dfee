/*
 * Tests a pool of particle effects with one queue per id, and the SimpleParticle component that
 * scales and tints a copy. The plain play form emits from the copy at the front and leaves it in
 * the queue, so repeated calls share it. The form with colour and scale takes the copy out, and it
 * returns when its object is switched off. That relies on the stop action of the effect, so the
 * tests step the world until it has finished.
 */
#include "game/foundation/pools/ParticlesPooler.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/foundation/pools/SimpleParticle.h"

namespace breakroom::game {
namespace {

using platform::engine::CodeTemplate;
using platform::engine::Color;
using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::ObjectTemplate;
using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::Vec3;
using platform::engine::World;
using platform::engine::WorldDesc;
using platform::particles::MinMaxCurve;
using platform::particles::MinMaxCurveMode;
using platform::particles::ParticleBurst;
using platform::particles::ParticleSystem;
using platform::particles::ParticleSystemStopAction;
using platform::particles::ParticleSystemStopBehavior;

// One step reaches the second burst of the spark, which is set at 0.1 seconds.
constexpr float kFrame = 0.1f;

// A one-shot spark: two bursts, short-lived particles, switches itself off when done; with a
// child system when `withChild`.
void BuildSpark(SceneObject& o, bool withChild) {
    // Nothing plays by itself, so particles come only from what a test starts.
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.looping = false;
    ps.main.duration = 0.2f;
    ps.main.startLifetime = 0.25f;
    ps.main.startSize = 2.0f;
    // This is what ends a borrowed playing: when the system stops, its object is disabled, and
    // that sends the copy back to its queue.
    ps.main.stopAction = ParticleSystemStopAction::Disable;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {ParticleBurst{.time = 0, .count = 3.0f},
                          ParticleBurst{.time = 0.1f, .count = 3.0f}};
    auto& simple = o.AddComponent<SimpleParticle>();
    if (withChild) {
        auto& child = o.world().CreateObject("Glow", &o).AddComponent<ParticleSystem>();
        child.main.playOnAwake = false;
        // A range, unlike the constant size of the main system, so that scaling has to handle both
        // ends.
        child.main.startSize = MinMaxCurve(1.0f, 3.0f);
        child.emission.rateOverTime = 0;
        simple.childParticles.emplace_back(child);
    }
}

class ParticlesPoolerTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};

    // Without `particle` the builder makes a bare object, which the pooler has to refuse.
    ObjectTemplate& Template(const char* name, bool withChild = false, bool particle = true) {
        auto& t = world.resources.Add(
            std::make_unique<CodeTemplate>([=](World& w, SceneObject* parent) -> SceneObject* {
                auto& o = w.CreateObject(name, parent);
                if (particle)
                    BuildSpark(o, withChild);
                return &o;
            }));
        t.SetName(name);
        return t;
    }
    ParticlesPooler& Pooler(int perParticle = 5, bool withChild = false) {
        auto& o = world.CreateObject("Particles");
        // Kept inactive until the dictionary and the pool size are set, because activation builds
        // the queues from them.
        o.SetActive(false);
        auto& pooler = o.AddComponent<ParticlesPooler>();
        pooler.minPoolSizePerParticle = perParticle;
        pooler.particlesDictionary["spark"] = Ref<ObjectTemplate>(Template("Spark", withChild));
        pooler.particlesDictionary["smoke"] = Ref<ObjectTemplate>(Template("Smoke"));
        o.SetActive(true);
        return pooler;
    }
    // Steps until the effect has switched itself off (at most two seconds).
    void PlayOut() { world.StepFrames(20, kFrame); }
};

TEST_F(ParticlesPoolerTest, EachIdGetsItsCopiesUnderThePooler) {
    auto& pooler = Pooler();
    EXPECT_EQ(ParticlesPooler::Instance(), &pooler);
    ASSERT_EQ(pooler.particlesPool.size(), 2u);
    EXPECT_EQ(pooler.particlesPool.at("spark").size(), 5u);
    EXPECT_EQ(pooler.particlesPool.at("smoke").size(), 5u);
    // Two ids with five copies each, all parented to the pooler.
    EXPECT_EQ(pooler.gameObject().childCount(), 10);
    EXPECT_EQ(pooler.particlesPool.at("spark").front()->gameObject().name(), "Spark");
}

TEST_F(ParticlesPoolerTest, TheSharedBurstPlaysTheSameCopyEachTime) {
    auto& pooler = Pooler();
    auto& queue = pooler.particlesPool.at("spark");
    ParticleSystem* front = queue.front().Get();

    // The shared form emits one particle per burst entry at once: 2 here, not the 3 + 3 that the
    // bursts themselves would give.
    pooler.PlayParticle("spark", Vec3{1, 0, 0});
    EXPECT_TRUE(front->gameObject().activeSelf());
    EXPECT_TRUE(front->isPlaying());
    EXPECT_EQ(front->particleCount(), 2) << "as many particles as there are bursts";
    for (const auto& p : front->particles())
        EXPECT_EQ(p.position, (Vec3{1, 0, 0}));

    pooler.PlayParticle("spark", Vec3{0, 5, 0});
    EXPECT_EQ(queue.size(), 5u) << "the copy stays in its queue";
    EXPECT_EQ(queue.front().Get(), front);
    // 2 + 2 particles. No time has passed between the calls, so the first pair is still alive
    // although the copy has moved.
    EXPECT_EQ(front->particleCount(), 4);
    EXPECT_EQ(front->transform().position(), (Vec3{0, 5, 0}));

    pooler.PlayParticle("nothing", Vec3{});  // no queue: nothing happens
}

TEST_F(ParticlesPoolerTest, TheColouredFormOwnsItsCopyUntilItSwitchesOff) {
    auto& pooler = Pooler();
    auto& queue = pooler.particlesPool.at("spark");
    // The queue gives out its front, so this is the copy that the first coloured call will take.
    Ref<ParticleSystem> first = queue.front();

    pooler.PlayParticle("spark", Vec3{1, 2, 3}, Color::Red(), 2);
    pooler.PlayParticle("spark", Vec3{3, 2, 1}, Color::Blue(), 0.5f);
    // Two of the five copies are out. A shared copy would mix the two colours, so each call needs
    // one of its own.
    EXPECT_EQ(queue.size(), 3u);
    Ref<ParticleSystem> second = Ref<ParticleSystem>(nullptr);
    // The second copy is recognised as the system that plays and isn't the first; at this moment
    // no other is playing.
    for (auto* ps : pooler.gameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (ps->isPlaying() && ps != first.Get())
            second = Ref<ParticleSystem>(ps);
    }
    ASSERT_TRUE(second) << "the second playing took another copy";
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->main.startColor.color(), Color::Red());
    // Scaling turns the constant size into a range between two curves. With both ends at 2 x 2 =
    // 4, evaluating it gives 4 at any point.
    EXPECT_EQ(first->main.startSize.mode, MinMaxCurveMode::TwoCurves);
    EXPECT_FLOAT_EQ(first->main.startSize.Evaluate(0.5f, 0.5f), 4) << "2 scaled by 2";
    EXPECT_FLOAT_EQ(second->main.startSize.Evaluate(0.5f, 0.5f), 1) << "2 scaled by 0.5";

    // The particles are emitted during the step, so only now can their own size and colour be
    // checked.
    world.Step(kFrame);
    ASSERT_GT(first->particleCount(), 0);
    EXPECT_FLOAT_EQ(first->particles()[0].size, 4);
    EXPECT_EQ(first->particles()[0].color, Color::Red());

    PlayOut();
    EXPECT_FALSE(first->gameObject().activeSelf()) << "it switched itself off";
    ASSERT_EQ(queue.size(), 5u) << "both came back";
    // Three copies stayed in the queue, so the returning ones join behind them at indices 3 and 4,
    // in the order they were played.
    EXPECT_EQ(queue[3], first);
    EXPECT_EQ(queue[4], second);
    // The original size has to come back with the copy, or the next playing would scale an already
    // scaled value.
    EXPECT_EQ(first->main.startSize, MinMaxCurve(2.0f)) << "the size went back";
}

TEST_F(ParticlesPoolerTest, AnEmptyQueueGetsANewCopy) {
    auto& pooler = Pooler(1);
    auto& queue = pooler.particlesPool.at("smoke");
    // Takes the only copy, so the next coloured call has to build one from the template.
    pooler.PlayParticle("smoke", Vec3{}, Color::White(), 1);
    EXPECT_TRUE(queue.empty());
    pooler.PlayParticle("smoke", Vec3{}, Color::White(), 1);
    EXPECT_EQ(pooler.gameObject().childCount(), 3) << "one spark, two smokes";
    PlayOut();
    // The extra copy joins the queue too, so the pool stays at the larger size instead of dropping
    // back to 1.
    EXPECT_EQ(queue.size(), 2u);

    pooler.PlayParticle("smoke", Vec3{});
    EXPECT_EQ(pooler.gameObject().childCount(), 3) << "the shared form needs no new copy";
}

TEST_F(ParticlesPoolerTest, AZeroScaleIsRefusedButTheCopyStillComesBack) {
    auto& pooler = Pooler(5, true);
    auto& queue = pooler.particlesPool.at("spark");
    Ref<ParticleSystem> copy = queue.front();
    // Reached through the copy, so that the child belongs to the same effect that is about to be
    // played.
    auto* simple = copy->GetComponent<SimpleParticle>();
    ParticleSystem& child = *simple->childParticles.at(0);
    LogCapture log(world.log);

    // The copy is already out of its queue when the scale is refused. The main system gets its
    // colour, then the zero stops the work before its size or the child is touched. The return to
    // the queue must be set up all the same, or the copy would be lost.
    pooler.PlayParticle("spark", Vec3{}, Color::Green(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The value cannot be 0"));
    EXPECT_EQ(copy->main.startColor.color(), Color::Green()) << "applied before the refusal";
    EXPECT_EQ(copy->main.startSize, MinMaxCurve(2.0f));
    EXPECT_EQ(child.main.startColor.color(), Color::White()) << "after the refusal: untouched";

    // Stopping with a clear leaves no particles to wait for, so the stop action disables the
    // object at once, without a step.
    copy->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(queue.back(), copy);
}

TEST_F(ParticlesPoolerTest, TemplatesWithoutAParticleSystemAreRefused) {
    auto& o = world.CreateObject("Particles");
    o.SetActive(false);
    auto& pooler = o.AddComponent<ParticlesPooler>();
    pooler.minPoolSizePerParticle = 2;
    pooler.particlesDictionary["plain"] = Ref<ObjectTemplate>(Template("Plain", false, false));
    pooler.particlesDictionary["missing"] = Ref<ObjectTemplate>();
    // Set up before activation, because both errors are reported while the queues are built.
    LogCapture log(world.log);
    o.SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "template 'Plain' has no particle system"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Particle 'missing' on 'Particles' has no template"));
    EXPECT_TRUE(pooler.particlesPool.at("plain").empty());
    // Refused copies are destroyed with a delay, so the child count is right only after a step.
    world.Step(kFrame);
    EXPECT_EQ(o.childCount(), 0) << "the refused copies were destroyed";

    log.Clear();
    // This id is listed but has no template, so playing it reports an error; an id that isn't
    // listed at all is passed over quietly.
    pooler.PlayParticle("missing", Vec3{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'missing' has no template to make another copy"));
}

TEST(SimpleParticle, ScalesAndTintsEverySystemAndPutsTheSizesBack) {
    World world{WorldDesc{.consoleLog = false}};
    auto& o = world.CreateObject("Spark");
    // Inactive while it is put together, so that SimpleParticle starts with its main system and
    // child list complete.
    o.SetActive(false);
    BuildSpark(o, true);
    o.SetActive(true);
    auto& simple = *o.GetComponent<SimpleParticle>();
    ASSERT_EQ(simple.mainParticle(), o.GetComponent<ParticleSystem>())
        << "the main system is the one on the same object";
    ParticleSystem& child = *simple.childParticles.at(0);

    int calls = 0;
    simple.Setup(3, Color::Red(), [&] { ++calls; });
    EXPECT_EQ(child.main.startColor.color(), Color::Red());
    // A scale of 3 takes the child's range from 1..3 to 3..9. The second argument of Evaluate
    // picks the point between the two ends: 0 gives the lower, 1 the upper.
    EXPECT_FLOAT_EQ(child.main.startSize.Evaluate(0, 0), 3);
    EXPECT_FLOAT_EQ(child.main.startSize.Evaluate(0, 1), 9);
    simple.Setup(2, Color::Blue(), [&] { ++calls; });
    // 3 x 2 = 6, from the original upper end. Scaling the already scaled 9 would give 18.
    EXPECT_FLOAT_EQ(child.main.startSize.Evaluate(0, 1), 6) << "each setup scales afresh";

    o.SetActive(false);
    // Setup ran twice but the count is 1: the second callback replaced the first. Switching the
    // object off runs it and restores the sizes of both systems.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(child.main.startSize, MinMaxCurve(1.0f, 3.0f));
    EXPECT_EQ(simple.mainParticle()->main.startSize, MinMaxCurve(2.0f));
    o.SetActive(true);
    o.SetActive(false);
    EXPECT_EQ(calls, 1) << "the callback runs once";

    int other = 0;
    simple.Setup(1, Color::White(), [&] { ++calls; });
    // SetupDisable replaces the callback just given to Setup, so switching off raises `other` and
    // leaves `calls` at 1.
    simple.SetupDisable([&] { ++other; });
    o.SetActive(true);
    o.SetActive(false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 1);
}

}  // namespace
}  // namespace breakroom::game

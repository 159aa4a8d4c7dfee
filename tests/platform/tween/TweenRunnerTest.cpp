/*
 * Steps a tween runner through whole world frames and checks the values it writes, the callbacks
 * it runs and the moment its handles stop being active. The shared fixture owns the world, one
 * float to blend and counters fed by callbacks; a typical test starts a tween with FloatTo, moves
 * time with Frames and compares against numbers worked out by hand. Three parameterized suites run
 * tables of cases for loops, for ways of ending, and for the pointer form against the setter form.
 * Callbacks refer to fixture members and test locals, so those must still exist whenever the world
 * is stepped.
 */
#include "platform/tween/TweenRunner.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace breakroom::platform::tween {
namespace {

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using engine::Quat;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using engine::WorldDesc;

// A quarter second is exact in binary, so progress sums stay exact.
constexpr float kFrame = 0.25f;

// Builds a fresh world and counters for each test, so tweens left running at the end of one cannot
// reach the next. Members initialize in declaration order, and `tweens` is obtained from `world`,
// so `world` has to stay first.
class TweenRunnerTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};
    TweenRunner& tweens = world.Service<TweenRunner>().Init();
    float value = 0;
    int completions = 0;
    int updates = 0;
    // Extra work for the completion of a FloatTo tween. It may be set after the tween is made,
    // because the callback looks it up only when it runs.
    std::function<void()> onCompleteHook;

    // From `value` to `end`, linear, counting its steps and completions.
    Tween FloatTo(float end, float duration) {
        // The setter form: the runner reads and writes `value` through these two lambdas. The
        // settings chained here are only defaults for a test. A later SetEase replaces Linear, and
        // a later OnUpdate replaces the counter, so `updates` stands still in tests that install
        // their own.
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] {
                // Counted before the hook runs, so a hook that throws still leaves its completion
                // in the count.
                ++completions;
                if (onCompleteHook)
                    onCompleteHook();
            });
    }
    void Frames(int n, float frame = kFrame) { world.StepFrames(n, frame); }
};

TEST_F(TweenRunnerTest, BlendsAFloatAndCompletesOnceAtTheEnd) {
    // 0 to 2 over 1 s is 0.5 for each quarter-second frame: 0.5 after one, 1.5 after three, 2
    // after four.
    Tween t = FloatTo(2, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 1.5f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    // Compared exactly, unlike the values on the way: the last step has to land on the end value
    // itself, without a rounding remainder.
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // Another second passes to show that an ended tween runs neither callback again.
    Frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 4);
}

TEST_F(TweenRunnerTest, StartValueIsReadWhenTheDelayEnds) {
    // The delay takes two frames and leaves nothing over. The start is therefore read as 0.5 at
    // the end of the second frame, and the third gives 0.5 + 0.25 * (1 - 0.5) = 0.625. A start
    // read at creation would give 0.25 there.
    FloatTo(1, 1).SetDelay(0.5f);
    Frames(1);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(updates, 0);
    value = 0.5f;  // moved by someone else during the delay
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.625f);
    Frames(3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, TimeLeftOverFromTheDelayCounts) {
    // Two frames make 0.5 s. The delay uses 0.375 s of it and the remaining 0.125 s already moves
    // the value; dropping that rest would make a delayed tween late by up to a frame.
    FloatTo(1, 1).SetDelay(0.375f);
    Frames(2);
    EXPECT_NEAR(value, 0.125f, 1e-6f);
}

TEST_F(TweenRunnerTest, DefaultEaseIsOutQuadAndSettable) {
    EXPECT_EQ(tweens.settings().defaultEase, Ease::OutQuad);
    float a = 0, b = 0;
    tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1);
    // The default ease is taken when a tween is made, so this change reaches the second tween and
    // leaves the first on OutQuad.
    tweens.SetDefaultEase(Ease::InQuad);
    tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.75f);  // OutQuad at 0.5
    EXPECT_FLOAT_EQ(b, 0.25f);  // InQuad at 0.5
}

TEST_F(TweenRunnerTest, EaseParametersReachTheEase) {
    tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1)
        .SetEase(Ease::OutBack, 0);  // no overshoot: a plain cubic
    Frames(2);
    // With zero overshoot the curve gives 1 - 0.5^3 = 0.875 here. The usual overshoot would give
    // about 1.088, so a parameter lost on the way shows up.
    EXPECT_FLOAT_EQ(value, Evaluate(Ease::OutBack, 0.5f, 0));
}

TEST_F(TweenRunnerTest, InitIsSafeToCallAgainAndKeepsTheFirstSettings) {
    // A separate world is needed because the fixture has already initialized the runner of its
    // own.
    World w{WorldDesc{.consoleLog = false}};
    auto& runner = w.Service<TweenRunner>();
    EXPECT_FALSE(runner.IsInitialized());
    TweenSettings s;
    s.defaultEase = Ease::InOutSine;
    s.capacity = 600;
    EXPECT_EQ(&runner.Init(s), &runner);
    EXPECT_TRUE(runner.IsInitialized());
    // The requested capacity is a lower bound; the pool may be larger.
    EXPECT_GE(runner.Capacity(), 600u);
    // This second call passes default settings. They must not replace InOutSine, since several
    // users of the service may each call Init.
    EXPECT_EQ(&runner.Init(), &runner);
    EXPECT_EQ(runner.settings().defaultEase, Ease::InOutSine);
    EXPECT_EQ(&w.Service<TweenRunner>(), &runner);
}

// ---- loops ----

struct LoopCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    // 0 plays once, like 1, and a negative number runs forever.
    int loops;
    LoopType type;
    Ease ease;
    // Times must rise and be multiples of kFrame, since the test looks for one sample at a time
    // and matches its time exactly.
    std::vector<std::pair<float, float>> samples;  // (seconds, value)
    float completesAt;                             // negative: never within the run
    // Read only when `completesAt` is not negative.
    float endValue;
};

class TweenLoops : public TweenRunnerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValuesAtChosenTimes) {
    const LoopCase& c = GetParam();
    FloatTo(1, 1).SetLoops(c.loops, c.type).SetEase(c.ease);
    std::size_t next = 0;
    // 52 frames are 13 s, just past the latest sample at 12.75 s, and long enough for a finished
    // tween to show a second completion.
    for (int frame = 1; frame <= 52; ++frame) {
        Frames(1);
        const float now = frame * kFrame;
        // Exact comparison works because multiples of 0.25 have no rounding here. A sample whose
        // time is missed would block those after it, which the count after the loop reports.
        if (next < c.samples.size() && c.samples[next].first == now) {
            EXPECT_NEAR(value, c.samples[next].second, 1e-5f) << "at " << now << " s";
            ++next;
        }
        const bool done = c.completesAt >= 0 && now >= c.completesAt;
        // Checked in every frame, so a completion that comes early, late or twice is reported at
        // its own time.
        EXPECT_EQ(completions, done ? 1 : 0) << "at " << now << " s";
        if (done && now == c.completesAt) {
            EXPECT_EQ(value, c.endValue);
        }
    }
    EXPECT_EQ(next, c.samples.size()) << "some samples were not reached";
}

// A moment on the border between loops belongs to the new loop: Restart reads 0 at 1 s, while Yoyo
// reads 1 there because its second loop starts from the end. A backwards loop mirrors the progress
// before easing: InQuad at 1.25 s is 0.75^2 = 0.5625. In YoyoForever, 11.25 s lies after eleven
// full loops, so the twelfth runs backwards and gives 1 - 0.25 = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(
        LoopCase{"Once", 1, LoopType::Restart, Ease::Linear, {{0.5f, 0.5f}}, 1, 1},
        LoopCase{"ZeroLoopsPlayOnce", 0, LoopType::Restart, Ease::Linear, {{0.75f, 0.75f}}, 1, 1},
        LoopCase{"RestartThree",
                 3,
                 LoopType::Restart,
                 Ease::Linear,
                 {{0.25f, 0.25f}, {1, 0}, {1.25f, 0.25f}, {2.5f, 0.5f}, {2.75f, 0.75f}},
                 3,
                 1},
        LoopCase{"YoyoTwoEndsAtTheStart",
                 2,
                 LoopType::Yoyo,
                 Ease::Linear,
                 {{0.5f, 0.5f}, {1, 1}, {1.25f, 0.75f}, {1.75f, 0.25f}},
                 2,
                 0},
        LoopCase{"YoyoThreeEndsAtTheEnd",
                 3,
                 LoopType::Yoyo,
                 Ease::Linear,
                 {{1.5f, 0.5f}, {2.25f, 0.25f}},
                 3,
                 1},
        LoopCase{"YoyoPlaysTheEaseBackwards",
                 2,
                 LoopType::Yoyo,
                 Ease::InQuad,
                 {{0.25f, 0.0625f}, {1.25f, 0.5625f}, {1.75f, 0.0625f}},
                 2,
                 0},
        LoopCase{"RestartForever",
                 -1,
                 LoopType::Restart,
                 Ease::Linear,
                 {{10.25f, 0.25f}, {12.75f, 0.75f}},
                 -1,
                 0},
        LoopCase{"YoyoForever",
                 -5,
                 LoopType::Yoyo,
                 Ease::Linear,
                 {{11.25f, 0.75f}, {12.5f, 0.5f}},
                 -1,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenRunnerTest, StepCompleteRunsAtTheEndOfEachLoop) {
    int steps = 0;
    // One loop lasts two frames, so three loops take six. The step callback runs for the last loop
    // too, next to the completion, which is why it reaches 3.
    Tween t = FloatTo(1, 0.5f).SetLoops(3).OnStepComplete([&] { ++steps; });
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(t.CompletedLoops(), 1);
    Frames(4);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, ALongStepOverManyLoopsCompletesInOneGo) {
    int steps = 0;
    // Three loops of 0.01 s fit many times into the single 10 s step. Callbacks run once per step,
    // not once per loop passed, so one step completion stands for all three loops. An odd number
    // of Yoyo loops ends at the end value, 1.
    FloatTo(1, 0.01f).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    tweens.Update(10, 10);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(steps, 1);
}

TEST_F(TweenRunnerTest, ForeverLoopsCountLongStepsWithoutSpinning) {
    // 100 s in loops of 0.0001 s is about 1,000,000 loops in one step, so they have to be counted
    // by arithmetic and not one by one. The lower bound of 999,000 leaves room for float rounding.
    Tween t = FloatTo(1, 1e-4f).SetLoops(-1);
    tweens.Update(100, 100);
    EXPECT_TRUE(t.IsActive());
    EXPECT_GE(t.CompletedLoops(), 999000);
    EXPECT_GE(value, 0.0f);
    // Strictly below 1, because a restarting loop that reaches its end reads as the start of the
    // next.
    EXPECT_LT(value, 1.0f);
}

// ---- value types ----

TEST_F(TweenRunnerTest, WholeNumbersRoundHalvesToEvenAndEndExactly) {
    std::vector<std::int32_t> seen;
    tweens.Value<std::int32_t>(0, 10, 1, [&](std::int32_t v) { seen.push_back(v); })
        .SetEase(Ease::Linear);
    // The blend passes 2.5, 5, 7.5 and 10. Halves go to the even neighbour, which gives 2 and 8.
    Frames(4);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 5, 8, 10}));
}

TEST_F(TweenRunnerTest, WholeNumbersNearTheLimitsDoNotOverflow) {
    // The distance from the lowest to the highest value is 2^32 - 1, which does not fit in 32
    // signed bits, so the blend cannot subtract in the value's own type.
    std::int32_t v = std::numeric_limits<std::int32_t>::min();
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    tweens.To([&] { return v; }, [&](std::int32_t x) { v = x; }, top, 1).SetEase(Ease::Linear);
    Frames(2);
    // The true middle is -0.5, so the neighbouring whole numbers are accepted.
    EXPECT_NEAR(static_cast<double>(v), 0.0, 1.0);
    Frames(2);
    // The highest value has no exact float form, so a blend carried out in float would miss it.
    EXPECT_EQ(v, top);
}

TEST_F(TweenRunnerTest, VectorsColoursAndRotationsBlend) {
    Vec2 v2{0, 0};
    Vec3 v3{1, 1, 1};
    Color c = Color::Black();
    Quat q = Quat::Identity();
    tweens.To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{4, -4}, 1).SetEase(Ease::Linear);
    tweens.To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 1, -1}, 1).SetEase(Ease::Linear);
    tweens.To([&] { return c; }, [&](Color x) { c = x; }, Color::White(), 1).SetEase(Ease::Linear);
    tweens.To([&] { return q; }, [&](Quat x) { q = x; }, Quat::Euler(0, 90, 0), 1)
        .SetEase(Ease::Linear);
    // Halfway, each component is blended by itself: the y of `v3` goes from 1 to 1 and stays, as
    // does the alpha of the colour. The rotation has turned 45 of its 90 degrees.
    Frames(2);
    EXPECT_EQ(v2, (Vec2{2, -2}));
    EXPECT_EQ(v3, (Vec3{2, 1, 0}));
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 1}));
    // Compared by angle with a small tolerance, since the halfway rotation is computed; at the end
    // the target rotation itself is expected.
    EXPECT_NEAR(Quat::Angle(q, Quat::Euler(0, 45, 0)), 0, 0.01f);
    Frames(2);
    EXPECT_EQ(q, Quat::Euler(0, 90, 0));
}

TEST_F(TweenRunnerTest, RotationsOvershootWithTheEase) {
    Quat q = Quat::Identity();
    tweens.To([&] { return q; }, [&](Quat x) { q = x; }, Quat::Euler(0, 90, 0), 1)
        .SetEase(Ease::OutBack);
    // The expected yaw is about 95.8 degrees. A blend that limits its fraction to 1 would stop at
    // 90.
    Frames(3);
    // OutBack at 0.75 is about 1.064: past the end, not held at it.
    EXPECT_NEAR(q.EulerAngles().y, 90 * Evaluate(Ease::OutBack, 0.75f), 0.05f);
}

TEST_F(TweenRunnerTest, RelativeEndCountsFromTheStart) {
    value = 2;
    // Relative makes 3 an offset, so the tween runs from 2 to 2 + 3 = 5.
    FloatTo(3, 1).SetRelative();
    Frames(4);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenRunnerTest, SnappingRoundsToWholeUnits) {
    FloatTo(10, 1).SetSnapping();
    Frames(1);
    // This differs from the whole-number tweens above, where the same 2.5 becomes 2.
    EXPECT_EQ(value, 3.0f);  // 2.5, halves away from zero
}

TEST_F(TweenRunnerTest, ValueHandsOutEachStep) {
    std::vector<float> seen;
    tweens.Value(1.0f, 3.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // Progress is 0.5 and then 1, which gives 2 and 3. The third frame comes after the end and
    // must add no entry.
    Frames(3);
    EXPECT_EQ(seen, (std::vector<float>{2, 3}));
}

TEST_F(TweenRunnerTest, PunchSwingsAroundTheStartAndEndsOnIt) {
    value = 5;
    // Around a start of 5 the four frames give 7, 5, 4.5 and 5. The last is compared exactly, so
    // repeated punches cannot make the value drift.
    tweens.Punch([this] { return value; }, [this](float v) { value = v; }, 2.0f, 1, 1, 0.5f);
    Frames(1);
    EXPECT_NEAR(value, 7, 1e-5f);  // the first crest: full strength
    Frames(1);
    EXPECT_NEAR(value, 5, 1e-5f);
    Frames(1);
    EXPECT_NEAR(value, 5 - 2 * 0.5f * 0.5f, 1e-5f);  // back past the start, damped
    Frames(1);
    EXPECT_EQ(value, 5.0f);
}

// ---- time ----

TEST_F(TweenRunnerTest, ScaledAndUnscaledTime) {
    float scaled = 0, unscaled = 0;
    tweens.To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1).SetEase(Ease::Linear);
    tweens.To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Two frames are 0.5 s of unscaled time but 0.25 s of scaled time; SetUpdate(true) puts the
    // second tween on the unscaled clock.
    world.time.SetTimeScale(0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    world.time.SetTimeScale(0);
    Frames(1);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenRunnerTest, DefaultUpdateModeIsSettable) {
    // Set before the tween is made, so FloatTo gets unscaled time without asking and moves on
    // although the scale is 0.
    tweens.SetDefaultUnscaled(true);
    FloatTo(1, 1);
    world.time.SetTimeScale(0);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenRunnerTest, StandingTimeMakesNoSteps) {
    FloatTo(1, 1);
    Frames(1);
    world.time.SetTimeScale(0);
    // With no time passing, the update callback is held back as well, so `updates` keeps the 1
    // from the first frame.
    Frames(3);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenRunnerTest, DelayedCallsInScaledAndUnscaledTime) {
    int scaledCalls = 0, unscaledCalls = 0;
    tweens.DelayedCall(0.5f, [&] { ++scaledCalls; });
    tweens.DelayedCall(
        0.5f, [&] { ++unscaledCalls; }, true);
    world.time.SetTimeScale(0);
    Frames(1);
    EXPECT_EQ(unscaledCalls, 0);
    // The second frame brings unscaled time to 0.5 s and makes the unscaled call due. The scaled
    // one has gathered no time at all yet.
    Frames(1);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    world.time.SetTimeScale(1);
    // One second at normal scale is twice the delay, which also shows that neither call repeats.
    Frames(4);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(unscaledCalls, 1);
}

TEST_F(TweenRunnerTest, DelayedCallKilledNeverRunsCompletedRunsNow) {
    int a = 0, b = 0;
    Tween ta = tweens.DelayedCall(1, [&] { ++a; });
    Tween tb = tweens.DelayedCall(1, [&] { ++b; });
    ta.Kill();
    // Complete runs the callback inside this call, before any frame is stepped.
    tb.Complete();
    EXPECT_EQ(b, 1);
    // Two seconds, well past the moment both calls were due, so a killed call that still ran or a
    // completed one that ran again would be seen.
    Frames(8);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(TweenRunnerTest, ZeroLengthJumpsToTheEndAtTheFirstUpdate) {
    Tween t = FloatTo(1, 0);
    // Creation alone writes nothing, even with a zero duration.
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());

    FloatTo(3, 0).SetLoops(2, LoopType::Yoyo);  // from 1, back to its start
    // A zero-length tween needs an update but no passing time: it ends here with the scale at 0,
    // where a tween with a duration would stand still.
    world.time.SetTimeScale(0);
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenRunnerTest, PauseStopsTheClockIncludingTheDelay) {
    Tween t = FloatTo(1, 1).SetDelay(0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsPaused());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // One second passes while paused. Had the delay kept running, it would be used up and the
    // value below would come out too high.
    Frames(4);
    EXPECT_EQ(value, 0.0f);
    t.TogglePause();
    EXPECT_TRUE(t.IsPlaying());
    // The first of these frames uses up the 0.25 s delay, and the second moves the value to 0.25.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.TogglePause();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Frames(3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

// ---- ending: exactly one completion, or none ----

struct EndCase {
    const char* name;
    // Acts on the tween (0 -> 1 over 1 s, at 0.5 now, tied to `target`), then the world
    // runs on for 2 s.
    std::function<void(TweenRunnerTest&, Tween&, SceneObject& target)> act;
    // Expected number of completions after the whole run, including any that happen inside `act`.
    int completions;
    // Expected final value: 1 when the tween was completed, otherwise whatever the last step
    // before its end had written.
    float value;
};

class TweenEnding : public TweenRunnerTest, public ::testing::WithParamInterface<EndCase> {
public:
    // The fixture's members are protected; the cases reach them through these.
    World& W() { return world; }
    TweenRunner& R() { return tweens; }
    // Returned by reference so that a case can assign a new hook.
    std::function<void()>& Hook() { return onCompleteHook; }
    void StepFrames(int n) { Frames(n); }
};

TEST_P(TweenEnding, CompletesAtMostOnce) {
    SceneObject& target = world.CreateObject("target");
    Tween t = FloatTo(1, 1).SetTarget(target);
    Frames(2);
    // Stops the test if the tween is not halfway, since the expected values in the table count
    // from 0.5.
    ASSERT_FLOAT_EQ(value, 0.5f);
    GetParam().act(*this, t, target);
    // Two seconds, when only half a second was left: enough for a tween that wrongly survived to
    // write or complete.
    Frames(8);
    EXPECT_EQ(completions, GetParam().completions);
    EXPECT_FLOAT_EQ(value, GetParam().value);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TweenEnding& Of(TweenRunnerTest& f) {
    // This downcast is valid only for an object that is a TweenEnding. It holds because the one
    // caller of `act` is a test of that suite; the cases take the base type since EndCase is
    // declared before TweenEnding.
    return static_cast<TweenEnding&>(f);
}

// A killed tween keeps 0.5 and a completed one jumps to 1. Two cases end at 0.75: Destroy takes
// effect at the end of the next frame, so the tween still moves in it, and a kill from the tween's
// own step comes after that step has written its value.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenEnding,
    ::testing::Values(
        EndCase{"RunsToTheEnd", [](auto&, auto&, auto&) {}, 1, 1},
        EndCase{"Complete", [](auto&, Tween& t, auto&) { t.Complete(); }, 1, 1},
        EndCase{"CompleteTwice",
                [](auto&, Tween& t, auto&) {
                    t.Complete();
                    // The tween has already ended, so this call finds nothing to complete.
                    t.Complete();
                },
                1, 1},
        EndCase{"KillCompleting", [](auto&, Tween& t, auto&) { t.Kill(true); }, 1, 1},
        EndCase{"Kill", [](auto&, Tween& t, auto&) { t.Kill(); }, 0, 0.5f},
        EndCase{"KillThenComplete",
                [](auto&, Tween& t, auto&) {
                    t.Kill();
                    // A kill is final: completing afterwards neither moves the value nor runs the
                    // callback.
                    t.Complete();
                },
                0, 0.5f},
        EndCase{"CompleteThenKillCompleting",
                [](auto&, Tween& t, auto&) {
                    t.Complete();
                    t.Kill(true);
                },
                1, 1},
        EndCase{
            "CompleteByTarget",
            [](TweenRunnerTest& f, auto&, SceneObject& o) { EXPECT_EQ(Of(f).R().Complete(o), 1); },
            1, 1},
        EndCase{"KillByTarget",
                [](TweenRunnerTest& f, auto&, SceneObject& o) { EXPECT_EQ(Of(f).R().Kill(o), 1); },
                0, 0.5f},
        EndCase{"KillAllCompleting",
                [](TweenRunnerTest& f, auto&, auto&) { EXPECT_EQ(Of(f).R().KillAll(true), 1); }, 1,
                1},
        EndCase{"TargetDestroyedAtOnce",
                [](TweenRunnerTest& f, auto&, SceneObject& o) { Of(f).W().DestroyImmediate(o); }, 0,
                0.5f},
        EndCase{"TargetDestroyedAtTheEndOfTheNextFrame",
                [](TweenRunnerTest& f, auto&, SceneObject& o) { Of(f).W().Destroy(o); }, 0, 0.75f},
        EndCase{"TargetDestroyedThenCompleted",
                [](TweenRunnerTest& f, Tween& t, SceneObject& o) {
                    Of(f).W().DestroyImmediate(o);
                    // The destroyed target has already ended the tween, although no update has run
                    // since.
                    t.Complete();
                },
                0, 0.5f},
        EndCase{"CompleteFromItsOwnStep",
                [](auto&, Tween& t, auto&) { t.OnUpdate([t]() mutable { t.Complete(); }); }, 1, 1},
        EndCase{"KillFromItsOwnStep",
                [](auto&, Tween& t, auto&) { t.OnUpdate([t]() mutable { t.Kill(); }); }, 0, 0.75f},
        EndCase{"KillAndCompleteFromItsOwnCompletion",
                [](TweenRunnerTest& f, Tween& t, auto&) {
                    // Captures a copy of the handle; `mutable` lets the copy call the non-const
                    // members. All three calls re-enter the runner while the completion is still
                    // in progress, and none may start it again, or the count would pass 1.
                    Of(f).Hook() = [t, &f]() mutable {
                        t.Kill(true);
                        t.Complete();
                        Of(f).R().KillAll(true);
                    };
                    t.Complete();
                },
                1, 1},
        EndCase{"DestroyTargetFromItsOwnCompletion",
                [](TweenRunnerTest& f, Tween& t, SceneObject& o) {
                    // The target disappears while its own tween is completing. That completion has
                    // begun and stays the only one.
                    Of(f).Hook() = [&f, &o] { Of(f).W().DestroyImmediate(o); };
                    t.Complete();
                },
                1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenRunnerTest, CompletingTweenIsActiveButNoLongerPlaying) {
    Tween flash = FloatTo(1, 0.5f);
    // Both flags start as the opposite of what is expected, so a hook that did not run fails the
    // test.
    bool activeInside = false, playingInside = true;
    Tween second;
    onCompleteHook = [&] {
        activeInside = flash.IsActive();
        playingInside = flash.IsPlaying();
        // A follow-up started from the completion runs like any other tween.
        if (!flash.IsPlaying())
            second = tweens.Value(0.0f, 1.0f, 0.5f, [](float) {});
    };
    Frames(2);
    EXPECT_TRUE(activeInside);
    EXPECT_FALSE(playingInside);
    EXPECT_FALSE(flash.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    // `second` was made during the update that ended `flash`, so its 0.5 s start with the next
    // frame and are over after these two.
    Frames(2);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenRunnerTest, CompletingAForeverLoopEndsItsPresentLoop) {
    FloatTo(1, 1).SetLoops(-1, LoopType::Yoyo);
    Frames(5);  // 1.25 s: the second loop, playing backwards
    EXPECT_FLOAT_EQ(value, 0.75f);
    // Completing finishes the loop being played. That loop runs backwards, so its end is 0 and not
    // the tween's end value of 1.
    EXPECT_EQ(tweens.KillAll(true), 1);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, KillByTargetReachesOnlyThatTarget) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    float va = 0, vb = 0;
    Tween ta1 = tweens.Value(0.0f, 1.0f, 1, [&](float v) { va = v; }).SetTarget(a);
    Tween ta2 = tweens.DelayedCall(1, [] {}).SetTarget(a);
    Tween tb = tweens.Value(0.0f, 1.0f, 1, [&](float v) { vb = v; }).SetTarget(b);
    Tween untied = tweens.DelayedCall(1, [] {});
    // Both tweens of `a` are counted, the blend and the delayed call alike; the tween of `b` and
    // the untied one are left alone.
    EXPECT_EQ(tweens.Kill(a), 2);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_TRUE(untied.IsActive());
    tb.SetTarget(nullptr);  // untied: destroying b no longer ends it
    world.DestroyImmediate(b);
    Frames(1);
    EXPECT_TRUE(tb.IsActive());
    // Still 0, because its tween was killed before its first update.
    EXPECT_EQ(va, 0.0f);
}

TEST_F(TweenRunnerTest, DestroyedTargetEndsAPausedTweenAndReadsAsEndedAtOnce) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    Tween paused = FloatTo(1, 1).SetTarget(a);
    paused.Pause();
    Tween running = tweens.DelayedCall(1, [] {}).SetTarget(b);
    world.DestroyImmediate(b);
    EXPECT_FALSE(running.IsActive());
    world.DestroyImmediate(a);
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // the paused one, until the next update
    // The paused tween has no time to advance, yet this update has to notice that its target is
    // gone and drop it.
    Frames(1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(paused.IsActive());
    // Play on an ended tween must not bring it back, so the second that follows leaves `value` at
    // 0.
    paused.Play();
    Frames(4);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenRunnerTest, KilledInItsOwnStepSetsNothingMore) {
    Tween t = FloatTo(1, 1);
    // The setter has already written 0.25 when this runs, so the kill keeps that value and only
    // prevents later ones.
    t.OnUpdate([t]() mutable { t.Kill(); });
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenRunnerTest, CallbackMayReplaceOrClearItself) {
    int first = 0, second = 0;
    Tween t = FloatTo(1, 1);
    t.OnUpdate([&, t]() mutable {
        ++first;
        // Replaces the function that is running at this moment. The new one takes over from the
        // next step: frame 1 counts in `first`, frames 2 and 3 in `second`.
        t.OnUpdate([&] { ++second; });
    });
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    t.OnUpdate([&, t]() mutable {
        ++first;
        t.OnUpdate(nullptr);
    });
    // The fourth frame is also the last, so clearing the update callback must not disturb the
    // completion that follows in the same step.
    Frames(1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

// ---- handles ----

TEST_F(TweenRunnerTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    int calls = 0;
    Tween old = tweens.DelayedCall(1, [&] { ++calls; });
    old.Kill();
    Tween fresh = tweens.DelayedCall(1, [&] { ++calls; });
    // Killing frees the slot for the next tween, so a handle has to tell apart two tweens that
    // used the same slot.
    EXPECT_NE(old, fresh);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.Complete();
    old.Pause();
    // Had one of the three calls on `old` reached the new tween, it would now be ended or paused.
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenRunnerTest, EmptyHandleAndHandleOfAGoneWorldDoNothing) {
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty);
    // Setters on an empty handle still return a handle, so a whole chain can run without effect.
    empty.SetEase(Ease::InBack).SetLoops(3).Kill(true);

    Tween orphan;
    {
        World other{WorldDesc{.consoleLog = false}};
        // The runner of this world takes the call without Init having been called. The world is
        // destroyed at the end of the block, so the handle outlives its runner.
        orphan = other.Service<TweenRunner>().DelayedCall(1, [] {});
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Complete();
    orphan.SetDelay(1).OnComplete([] {});
}

TEST_F(TweenRunnerTest, PoolGrowsAndSlotsAreReused) {
    const std::size_t start = tweens.Capacity();
    std::vector<Tween> many;
    for (std::size_t i = 0; i < start + 10; ++i)
        many.push_back(tweens.DelayedCall(0.25f, [] {}));
    EXPECT_GT(tweens.Capacity(), start);
    EXPECT_EQ(tweens.ActiveCount(), start + 10);
    // All the calls are due after this one frame, which frees their slots.
    Frames(1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    const std::size_t grown = tweens.Capacity();
    // Fills the grown pool exactly. It can keep its size only if each finished tween gave its slot
    // back.
    for (std::size_t i = 0; i < grown; ++i)
        tweens.DelayedCall(0.25f, [] {});
    EXPECT_EQ(tweens.Capacity(), grown);
}

// ---- order and frame ----

TEST_F(TweenRunnerTest, TweenMadeDuringAnUpdateFirstMovesAtTheNext) {
    int calls = 0;
    // Even a call with no delay waits for the next update. Otherwise a completion that starts
    // another such call could keep one update going without end.
    onCompleteHook = [&] { tweens.DelayedCall(0, [&] { ++calls; }); };
    FloatTo(1, 0.25f);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenRunnerTest, TweensAdvanceInTheOrderTheyWereMade) {
    tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1);
    tweens.To([this] { return value; }, [this](float v) { value = v; }, -1.0f, 1)
        .SetEase(Ease::Linear);
    // Both tweens write the same float in each frame and reach their ends in the fourth, so the
    // result shows which one wrote last.
    Frames(4);
    EXPECT_EQ(value, -1.0f);  // the later tween writes last
}

class Sampler : public engine::Component {
public:
    // Keeps the address of the float, not a copy, so the float must live for as long as the
    // component is updated.
    explicit Sampler(const float& watched) : _watched(&watched) {}
    std::vector<float> inUpdate, inLateUpdate;

protected:
    void Update() override { inUpdate.push_back(*_watched); }
    void LateUpdate() override { inLateUpdate.push_back(*_watched); }

private:
    const float* _watched;
};

TEST_F(TweenRunnerTest, RunsAfterUpdateAndBeforeLateUpdate) {
    auto& sampler = world.CreateObject("sampler").AddComponent<Sampler>(value);
    FloatTo(1, 1);
    Frames(2);
    // Update sees what the frame before left, 0 and then 0.25. LateUpdate already sees this
    // frame's step, 0.25 and then 0.5.
    EXPECT_EQ(sampler.inUpdate, (std::vector<float>{0, 0.25f}));
    EXPECT_EQ(sampler.inLateUpdate, (std::vector<float>{0.25f, 0.5f}));
}

// ---- bad input ----

// The pointer form writes what the getter-and-setter form sets, frame by frame, whatever the
// tween's settings and whatever changes them midway: both run the same steps, the pointer form
// only skips the calls (and most of its steps run on the runner's fast path, which any change
// sends back to the general one).
struct DirectCase {
    // May hold spaces and commas here, because the name function below the table replaces them.
    const char* name;
    std::function<void(Tween)> setUp;
    // Before frame `frame` (0 to 9), on each tween; the runner for changes to all of them.
    std::function<void(TweenRunner&, Tween, int frame)> during = nullptr;
};

class TweenDirect : public TweenRunnerTest, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(TweenDirect, WritesWhatTheSetterFormSets) {
    // The two variables of a pair must start equal, since the forms are compared by value after
    // each frame.
    float viaSetter = 2, viaPointer = 2;
    Vec2 planeSetter{1, -1}, planePointer{1, -1};
    Vec3 spaceSetter{0, 1, 2}, spacePointer{0, 1, 2};
    // Uneven lengths against a 0.7 s duration: some frames stay inside a loop, while 1.7 s runs
    // past a whole loop even at the 0.75 time scale used below.
    const float frames[] = {0.1f, 0.25f, 0.05f, 0.6f, 0.3f, 1.7f, 0.01f, 0.2f, 0.9f, 0.4f};
    std::vector<Tween> made;  // setter form, pointer form, in turn
    // Gives both tweens of a pair the same settings and stores them side by side, so even
    // positions in `made` hold the setter form and odd ones the pointer form.
    auto both = [&](Tween a, Tween b) {
        GetParam().setUp(a);
        GetParam().setUp(b);
        made.insert(made.end(), {a, b});
    };
    both(tweens.To([&] { return viaSetter; }, [&](float v) { viaSetter = v; }, 7.5f, 0.7f),
         tweens.To(&viaPointer, 7.5f, 0.7f));
    both(tweens.To([&] { return planeSetter; }, [&](Vec2 v) { planeSetter = v; }, Vec2{4.3f, 2},
                   0.7f),
         tweens.To(&planePointer, Vec2{4.3f, 2}, 0.7f));
    both(tweens.To([&] { return spaceSetter; }, [&](Vec3 v) { spaceSetter = v; },
                   Vec3{-3, 0.5f, 9.25f}, 0.7f),
         tweens.To(&spacePointer, Vec3{-3, 0.5f, 9.25f}, 0.7f));
    // A scale other than 1 makes the two clocks differ, so a pointer tween that followed the wrong
    // one would drift from its partner.
    world.time.SetTimeScale(0.75f);
    for (int i = 0; i < 10; ++i) {
        if (GetParam().during) {
            for (Tween t : made)
                GetParam().during(tweens, t, i);
        }
        Frames(1, frames[i]);
        // Compared for equality and not closeness: the fast path has to arrive at the same float
        // as the general one.
        EXPECT_EQ(viaPointer, viaSetter) << GetParam().name << " frame " << i;
        EXPECT_EQ(planePointer, planeSetter) << GetParam().name << " frame " << i;
        EXPECT_EQ(spacePointer, spaceSetter) << GetParam().name << " frame " << i;
        // Equal values could hide a difference in state, so loop counts and activity are compared
        // too, also after the tweens have ended.
        for (std::size_t k = 0; k < made.size(); k += 2) {
            EXPECT_EQ(made[k + 1].CompletedLoops(), made[k].CompletedLoops())
                << GetParam().name << " frame " << i;
            EXPECT_EQ(made[k + 1].IsActive(), made[k].IsActive())
                << GetParam().name << " frame " << i;
        }
    }
    EXPECT_EQ(tweens.ActiveCount() % 2, 0u) << "both forms end together";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TweenDirect,
    ::testing::Values(
        DirectCase{"default ease", [](Tween) {}},
        DirectCase{"back and forth forever",
                   [](Tween t) { t.SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); }},
        DirectCase{"restarting forever in short loops",
                   [](Tween t) { t.SetLoops(-1).SetUpdate(true); }},
        DirectCase{"three loops, delayed, relative",
                   [](Tween t) { t.SetLoops(3).SetDelay(0.3f).SetRelative(); }},
        DirectCase{"snapping elastic", [](Tween t) { t.SetEase(Ease::OutElastic).SetSnapping(); }},
        DirectCase{"with an update callback",
                   [](Tween t) { t.SetEase(Ease::InOutSine).OnUpdate([] {}); }},
        DirectCase{"completed at once", [](Tween t) { t.Complete(); }},
        DirectCase{"settings changed midway", [](Tween t) { t.SetLoops(-1, LoopType::Yoyo); },
                   [](TweenRunner&, Tween t, int frame) {
                       if (frame == 2)
                           t.SetEase(Ease::InOutCubic).SetUpdate(true);
                       if (frame == 4)
                           t.SetLoops(5, LoopType::Restart).SetSnapping();
                       if (frame == 7)
                           t.SetEase(Ease::InBack, 3).SetSnapping(false).SetUpdate(false);
                   }},
        DirectCase{"paused, played, given callbacks midway",
                   [](Tween t) { t.SetLoops(-1, LoopType::Yoyo); },
                   [](TweenRunner&, Tween t, int frame) {
                       // The tweens stand still for frames 2 and 3 and go on from the same place
                       // in frame 4.
                       if (frame == 2)
                           t.Pause();
                       if (frame == 4)
                           t.Play();
                       // The callbacks change in turn: a step-complete one from frame 5, an update
                       // one in its place from frame 6, and none from frame 8.
                       if (frame == 5)
                           t.OnStepComplete([] {});
                       if (frame == 6)
                           t.OnUpdate([] {}).OnStepComplete(nullptr);
                       if (frame == 8)
                           t.OnUpdate(nullptr);
                   }},
        DirectCase{"completed midway by its handle",
                   [](Tween t) { t.SetLoops(-1, LoopType::Yoyo); },
                   [](TweenRunner&, Tween t, int frame) {
                       if (frame == 8)
                           t.Complete();
                   }},
        DirectCase{"completed midway by the runner",
                   [](Tween t) { t.SetLoops(-1, LoopType::Yoyo); },
                   [](TweenRunner& runner, Tween, int frame) {
                       // `during` is called once for each of the six tweens. The first call ends
                       // them all and the other five find nothing left.
                       if (frame == 8)
                           runner.KillAll(true);
                   }}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in such names, so "three loops,
        // delayed, relative" becomes "three_loops__delayed__relative". The cast is there because
        // std::isalnum is undefined for negative char values.
        for (char& c : n)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

// A pointer-form tween ended by another tween's callback in the middle of an update (through
// its handle or its target) writes nothing more, also when a new tween takes its slot in that
// same update.
TEST_F(TweenRunnerTest, PointerFormKilledMidUpdateWritesNothingMore) {
    float early = 0, late = 0, reused = 0;
    SceneObject& owner = world.CreateObject("owner");
    // Creation order is what this test depends on: `first` moves before the killer's callback
    // runs, and `second` would move after it.
    Tween first = tweens.To(&early, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween killer = FloatTo(1, 10);
    Tween second = tweens.To(&late, 1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&owner);
    Frames(1);  // all three started; both pointer tweens on their fast path from here
    ASSERT_FLOAT_EQ(early, 0.25f);
    ASSERT_FLOAT_EQ(late, 0.25f);
    Tween made;
    killer.OnUpdate([&] {
        first.Kill();
        tweens.Kill(owner);
        made = tweens.To(&reused, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_FLOAT_EQ(early, 0.5f) << "moved before the kill";
    EXPECT_FLOAT_EQ(late, 0.25f) << "killed before its step";
    EXPECT_FLOAT_EQ(reused, 0) << "made during the update";
    // Without this the callback would make one more tween on `reused` in each of the next frames.
    killer.OnUpdate(nullptr);
    // The new tween did not move in the update that made it, so these two frames bring it to 0.5.
    Frames(2);
    EXPECT_FLOAT_EQ(early, 0.5f);
    EXPECT_FLOAT_EQ(late, 0.25f);
    EXPECT_FLOAT_EQ(reused, 0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(made.IsActive());
}

// Hundreds of loops in a row end on the fast path without a general step between them.
TEST_F(TweenRunnerTest, PointerFormCountsEveryLoopOfALongRun) {
    float direct = 0;
    Tween viaSetter =
        tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.2f)
            .SetLoops(-1, LoopType::Yoyo);
    Tween viaPointer = tweens.To(&direct, 1.0f, 0.2f).SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 300; ++i) {
        // Each frame overshoots the 0.2 s loop by 0.0001 s. Over 300 frames that adds up to 0.03
        // s, less than one loop, so exactly 300 loops end.
        Frames(1, 0.2001f);  // one loop ends at each frame
        ASSERT_EQ(direct, value) << "frame " << i;
    }
    EXPECT_EQ(viaPointer.CompletedLoops(), viaSetter.CompletedLoops());
    EXPECT_EQ(viaPointer.CompletedLoops(), 300);
}

TEST_F(TweenRunnerTest, PointerFormRefusesNullAndStopsWithItsTarget) {
    LogCapture logs(world.log);
    // A refused call returns an empty handle, which reads as false.
    EXPECT_FALSE(tweens.To(static_cast<float*>(nullptr), 1.0f, 1.0f));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "refused"));

    SceneObject& owner = world.CreateObject("owner");
    Tween t = tweens.To(&value, 10.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&owner);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 2.5f);
    world.Destroy(owner);  // at the end of the next frame, which still writes
    Frames(1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 5.0f) << "a destroyed target ends the tween before it writes again";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenRunnerTest, RefusesMissingAccessorsWithAnError) {
    LogCapture log(world.log);
    std::function<float()> noGetter;
    Tween t = tweens.To(
        noGetter, [](float) {}, 1.0f, 1);
    EXPECT_FALSE(t.IsActive());
    Tween d = tweens.DelayedCall(1, nullptr);
    EXPECT_FALSE(d.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tween To: refused"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tween DelayedCall: refused"));
    // Refused calls leave nothing behind in the runner.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, BadSecondsAreLoggedAndCountAsZero) {
    LogCapture log(world.log);
    // Counts as a zero duration, so this tween jumps to 1 in the first update.
    FloatTo(1, -2);
    // Counts as no delay, so this tween starts in the same update, after the one above. It reads
    // its start as 1 and blends from 1 to 1, which is why `value` is not 0.25 at the end.
    FloatTo(1, 1).SetDelay(std::numeric_limits<float>::quiet_NaN());
    tweens.DelayedCall(-1, [] {});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tween To: duration -2"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tween SetDelay: delay nan"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tween DelayedCall: delay -1"));
    Frames(1);
    EXPECT_EQ(completions, 1);  // the zero-length one
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenRunnerTest, FailingCallbackIsLoggedAndItsTweenKilled) {
    LogCapture log(world.log);
    // Takes the place of the counting callback. The exception must stay inside the runner: one
    // that escaped would stop the frame before the second tween had moved.
    Tween bad = FloatTo(1, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    float other = 0;
    Tween good = tweens.Value(0.0f, 1.0f, 1, [&](float v) { other = v; }).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    Frames(1);
    EXPECT_FLOAT_EQ(other, 0.5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenRunnerTest, FailingCompletionStillEndsTheTween) {
    LogCapture log(world.log);
    // The hook throws after the completion has been counted, so `completions` is 1 although the
    // callback fails.
    onCompleteHook = [] { throw std::runtime_error("late boom"); };
    Tween t = FloatTo(1, 0.25f);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "late boom"));
}

TEST_F(TweenRunnerTest, UpdateFromInsideACallbackIsRefused) {
    LogCapture log(world.log);
    // The nested call asks for a whole second. Had it been carried out, the tween would have moved
    // past the 0.25 that one frame gives.
    FloatTo(1, 1).OnUpdate([this] { tweens.Update(1, 1); });
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a tween callback"));
}

}  // namespace
}  // namespace breakroom::platform::tween

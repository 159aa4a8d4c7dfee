/*
 * Runs action lists on a host component and checks what ran, in which order and on which frame.
 * Instant actions finish inside Run, while a step that waits goes on as a routine of the host, so
 * the tests call Run, step the world and then look at the list. The actions write to a shared
 * journal, where a suffix such as "@2" is the frame count, and failures are read from the captured
 * log. The same rule for jumps, counted from the following action, runs through several tests.
 */
#include "platform/vscript/ActionList.h"

#include <gtest/gtest.h>

#include "tests/platform/vscript/TestActions.h"

namespace breakroom::platform::vscript {
namespace {

using namespace testing;

// Empty on purpose: a list only needs some component to carry its routine, and the object's name
// is what the log messages quote.
class Host : public engine::Component {};

// Across frames without waiting: hands back `jump` for its first `times` runs, then 0.
class JumpTimes : public Action {
public:
    JumpTimes(int jump, int times) : jump(jump), times(times) {}
    ActionStep Execute(engine::SceneObject*, ActionList&, int) override {
        // `runs` belongs to the action and outlives a single execution, which is what ends the
        // loop. With `times` at 2, the first two runs hand back the jump and the third hands back
        // 0.
        co_yield (runs++ < times ? jump : 0);
    }
    int jump, times, runs = 0;
};

// Across frames: awaits each kind of engine wait, a nested step and a routine in turn.
class EveryWait : public Action {
public:
    // Only addresses are kept, so the journal and the flag must outlive the run. The test opens
    // the gate by changing its own variable.
    EveryWait(Journal& j, bool& open) : journal(&j), open(&open) {}
    ActionStep Execute(engine::SceneObject*, ActionList& list, int) override {
        engine::World& world = list.world();
        co_await engine::WaitUntil{[this] { return *open; }};
        journal->push_back("open" + At(world));
        co_await engine::WaitSecondsRealtime{0.05f};
        journal->push_back("realtime" + At(world));
        // The value a nested step yields goes to the step awaiting it, not to the list. The 7 ends
        // up in the journal and moves nothing.
        StepResult inner = co_await Inner(world);
        journal->push_back("inner handed back " + std::to_string(inner.jump) + At(world));
        co_await Tick(world);
        journal->push_back("routine done" + At(world));
    }
    ActionStep Inner(engine::World& world) {
        co_await engine::WaitFrame{};
        journal->push_back("inner" + At(world));
        co_yield 7;
    }
    // A plain engine routine instead of a step, so there is no value to receive when it is
    // awaited.
    engine::Routine Tick(engine::World& world) {
        co_await engine::WaitFrame{};
        journal->push_back("routine" + At(world));
    }
    Journal* journal;
    bool* open;
};

// Across frames: a nested step fails; the failure reaches the list through the outer step.
class NestedFailure : public Action {
public:
    ActionStep Execute(engine::SceneObject*, ActionList&, int) override {
        co_await Inner();
        co_yield 0;
    }
    ActionStep Inner() {
        // The wait moves the throw to a later frame, after Run has returned, so the exception has
        // to pass through the outer step's await. The yield that follows that await is not
        // reached.
        co_await engine::WaitFrame{};
        throw std::runtime_error("inner failure");
    }
};

// The list is declared after the world and therefore destroyed before it, so a list still running
// can stop its routine while the world exists.
struct ListFixture : ::testing::Test {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    engine::LogCapture log{world.log};
    Host& host = world.CreateObject("Host").AddComponent<Host>();
    engine::SceneObject& target = world.CreateObject("Target");
    ActionList list;
    Journal j;
    static constexpr float kDt = 1.0f / 60;

    void Step(int frames = 1) { world.StepFrames(frames, kDt); }
};

TEST_F(ListFixture, InstantActionsRunInOrderForTheTargetBeforeRunReturns) {
    list.Add<Note>(j, "a");
    // An empty slot is passed over and does not end the list, as "b" still runs.
    list.actions.push_back(nullptr);  // a kind content could not make
    list.Add<Note>(j, "b");
    EXPECT_TRUE(list.Run(host, &target));
    EXPECT_EQ(j, (Journal{"a<Target", "b<Target"}));
    EXPECT_FALSE(list.IsRunning());
    EXPECT_EQ(host.RoutineCount(), 0u) << "no routine for a list of instant actions";
    // Without a target the journal line has no "<Target" part, which is how the next check tells
    // this run from the first.
    EXPECT_TRUE(list.Run(host, nullptr)) << "a finished list runs again";
    EXPECT_EQ(j.back(), "b");
}

TEST_F(ListFixture, AStepAcrossFramesHoldsTheListUntilItEnds) {
    list.Add<Note>(j, "a");
    list.Add<WaitFrames>(j, "wait", 2);
    list.Add<Note>(j, "b");
    list.Run(host, &target);
    EXPECT_TRUE(list.IsRunning());
    // Action 0 already ran inside Run, so the list is now held at the wait. The refused second Run
    // leaves this run alone: the journal below has a single "wait starts".
    EXPECT_EQ(list.CurrentIndex(), 1);
    EXPECT_EQ(list.target(), &target);
    EXPECT_FALSE(list.Run(host, &target)) << "one run at a time";
    // The wait began on frame 0 and ends on frame 2, and "b" follows in that same frame without
    // needing another step.
    Step(2);
    EXPECT_EQ(j, (Journal{"a<Target", "wait starts@0", "wait ends@2", "b<Target"}));
    EXPECT_FALSE(list.IsRunning());
    EXPECT_EQ(list.CurrentIndex(), -1);
}

TEST_F(ListFixture, TheLastHandedBackValueDecidesWhatFollows) {
    struct Case {
        const char* what;
        WaitFrames::Then then;
        int jump;
        Journal expected;
    };
    // The next index is the current one plus 1 plus the jump. From action 0, a jump of 0 leads to
    // 1 (n1), 2 leads to 3 (n3), and 10 leads to 11, past the four actions, which ends the list
    // without an error.
    const Case cases[] = {
        {"0: the next action",
         WaitFrames::Then::Jump,
         0,
         {"w starts@0", "w ends@1", "n1", "n2", "n3"}},
        {"a jump offset skips ahead", WaitFrames::Then::Jump, 2, {"w starts@0", "w ends@1", "n3"}},
        {"a jump past the last action ends the list",
         WaitFrames::Then::Jump,
         10,
         {"w starts@0", "w ends@1"}},
        {"any other value goes on",
         WaitFrames::Then::Other,
         0,
         {"w starts@0", "w ends@1", "n1", "n2", "n3"}},
        {"no value ends the list", WaitFrames::Then::Nothing, 0, {"w starts@0", "w ends@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A world per case starts the frame count at 0 again, so the "@0" and "@1" in the expected
        // journals hold for each of them.
        engine::World w{engine::WorldDesc{.consoleLog = false}};
        Host& h = w.CreateObject("h").AddComponent<Host>();
        ActionList l;
        Journal journal;
        l.Add<WaitFrames>(journal, "w", 1, c.then, c.jump);
        l.Add<Note>(journal, "n1");
        l.Add<Note>(journal, "n2");
        l.Add<Note>(journal, "n3");
        l.Run(h, nullptr);
        w.StepFrames(3, kDt);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(l.IsRunning());
    }
}

TEST_F(ListFixture, BackwardJumpsRepeatActionsAndAJumpBeforeTheStartIsRefused) {
    list.Add<Note>(j, "a");
    list.Add<Note>(j, "b");
    // From index 2 the jump leads to 2 + 1 - 2 = 1. "b" runs once on the way in and twice more
    // through the jumps.
    list.Add<JumpTimes>(-2, 2);  // back to "b", twice
    list.Add<Note>(j, "c");
    list.Run(host, nullptr);
    EXPECT_EQ(j, (Journal{"a", "b", "b", "b", "c"})) << "steps without waits run at once";

    ActionList bad;
    bad.Add<Note>(j, "x");
    // 1 + 1 - 5 = -3 lies before the first action. The run ends there with an error and is not
    // moved to the start.
    bad.Add<JumpTimes>(-5, 1);
    bad.Add<Note>(j, "never");
    bad.Run(host, nullptr);
    EXPECT_EQ(j.back(), "x");
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Action list on 'Host' stopped at action 1 (JumpTimes): jump of -5 "
                             "before the first action"));
}

TEST_F(ListFixture, StepsAwaitEveryEngineWaitANestedStepAndARoutine) {
    bool open = false;
    list.Add<EveryWait>(j, open);
    list.Add<Note>(j, "next");
    list.Run(host, nullptr);
    world.time.SetTimeScale(0);  // the realtime wait runs on regardless
    Step(2);
    EXPECT_TRUE(j.empty());
    open = true;
    // The gate opens before frame 3. The wait of 0.05 s takes three frames of 1/60 s, up to frame
    // 6, then the nested step and the routine take one frame each. That ends at frame 8, two
    // frames before these steps run out.
    Step(8);
    EXPECT_EQ(j, (Journal{"open@3", "realtime@6", "inner@7", "inner handed back 7@7", "routine@8",
                          "routine done@8", "next"}))
        << "the outer step's last value is its await, so the list goes on";

    ActionList failing;
    failing.Add<NestedFailure>();
    failing.Add<Note>(j, "never");
    failing.Run(host, nullptr);
    Step(2);
    EXPECT_FALSE(failing.IsRunning());
    // The message names the list's own action and its index, although the exception came from the
    // step nested inside it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "stopped at action 0 (NestedFailure): inner failure"));
}

TEST_F(ListFixture, AStepThatHandsBackNothingEndsTheList) {
    list.Add<Note>(j, "a");
    list.Add<HandBackNothing>();
    list.Add<Note>(j, "never");
    list.Run(host, nullptr);
    EXPECT_EQ(j, (Journal{"a"}));
    EXPECT_FALSE(list.IsRunning());
}

TEST_F(ListFixture, StoppingCallsStopOnTheRunningActionAndEndsWhenItsStepEnds) {
    list.Add<WaitFrames>(j, "long", 1000);
    list.Add<Note>(j, "never");
    // The list owns the action. The cast holds because the first entry was added as a WaitFrames,
    // and it gives access to the counter of stop calls.
    auto& wait = static_cast<WaitFrames&>(*list.actions[0]);
    list.Run(host, nullptr);
    Step(3);
    // Stopping is a request: the action is told and the list marked as cancelled, but the step is
    // still suspended. It notices on its next frame, the fourth, and only then does the list end.
    list.Stop();
    EXPECT_EQ(wait.stops, 1);
    EXPECT_TRUE(list.IsCancelled());
    EXPECT_TRUE(list.IsRunning()) << "the step has yet to see the stop";
    list.Stop();
    EXPECT_EQ(wait.stops, 1) << "a stopped list is not stopped twice";
    Step();
    EXPECT_EQ(j, (Journal{"long starts@0", "long stopped@4"}));
    EXPECT_FALSE(list.IsRunning());
    Step(3);
    EXPECT_EQ(j.size(), 2u);
}

TEST_F(ListFixture, StoppingFromAnInstantActionEndsTheListAfterIt) {
    // The stop arrives while Run is still working through the list, so it has to be checked
    // between instant actions too.
    list.Add<Note>(j, "a", [&] { list.Stop(); });
    list.Add<Note>(j, "never");
    list.Run(host, nullptr);
    EXPECT_EQ(j, (Journal{"a"}));
    EXPECT_FALSE(list.IsRunning());
}

TEST_F(ListFixture, AFailingActionIsLoggedAndStopsOnlyItsList) {
    ActionList other;
    // A second list waits on the same host while the others fail, to show that a failure does not
    // reach its neighbours' routines.
    other.Add<WaitFrames>(j, "other", 2);
    other.Add<Note>(j, "other done");
    other.Run(host, nullptr);

    list.Add<Note>(j, "a");
    // `false` throws within Run, which must log the error and return normally; `true`, used below,
    // throws on a later frame.
    list.Add<Failing>(false);
    list.Add<Note>(j, "never");
    list.Run(host, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Action list on 'Host' stopped at action 1 (Failing): instant "
                             "failure"));

    ActionList late;
    late.Add<Failing>(true);
    late.Add<Note>(j, "never");
    late.Run(host, nullptr);
    Step(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Action list on 'Host' stopped at action 0 (Failing): late failure"));
    EXPECT_FALSE(late.IsRunning());
    EXPECT_EQ(j, (Journal{"other starts@0", "a", "other ends@2", "other done"}));
}

TEST_F(ListFixture, TheRunEndsWithItsHost) {
    list.Add<WaitFrames>(j, "w", 5);
    list.Add<Note>(j, "never");
    list.Run(host, nullptr);
    Step();
    // Deactivation ends the run at once, so the list is checked before any frame is stepped.
    host.gameObject().SetActive(false);
    EXPECT_FALSE(list.IsRunning());
    Step(10);
    EXPECT_EQ(j, (Journal{"w starts@0"}));

    EXPECT_FALSE(list.Run(host, nullptr)) << "an inactive host runs nothing";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Action list not run: object 'Host'"));

    host.gameObject().SetActive(true);
    // The list starts again after being cut short, which shows that no state of the ended run
    // blocks it.
    ASSERT_TRUE(list.Run(host, nullptr));
    world.Destroy(host.gameObject());
    Step();
    EXPECT_FALSE(list.IsRunning());
}

TEST_F(ListFixture, AnInstantActionThatDeactivatesTheHostEndsTheRun) {
    // The host goes inactive in the middle of Run. The wait must not even start, or the journal
    // would hold a "never starts@0".
    list.Add<Note>(j, "a", [&] { host.gameObject().SetActive(false); });
    list.Add<WaitFrames>(j, "never", 1);
    list.Run(host, nullptr);
    EXPECT_FALSE(list.IsRunning());
    EXPECT_EQ(j, (Journal{"a"}));
}

TEST_F(ListFixture, DestroyingARunningListStopsItsRoutine) {
    // Held by pointer so that the list can be destroyed in mid-run while host and journal live on.
    auto owned = std::make_unique<ActionList>();
    owned->Add<WaitFrames>(j, "w", 5);
    owned->Run(host, nullptr);
    EXPECT_EQ(host.RoutineCount(), 1u);
    owned.reset();
    EXPECT_EQ(host.RoutineCount(), 0u);
    // More frames than the wait needed: a routine left behind would resume within them and write
    // its end to the journal.
    Step(10);
    EXPECT_EQ(j, (Journal{"w starts@0"}));
}

}  // namespace
}  // namespace breakroom::platform::vscript

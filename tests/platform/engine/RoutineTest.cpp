/*
 * Tests coroutines hosted on components: when each kind of wait resumes, what stops a routine, and
 * what happens to its locals and its frame. A routine runs up to its first wait inside
 * StartRoutine, and later parts run as the world is stepped. Most tests share the fixture's world
 * and host, and its Note marks entries with the frame number, so an expected journal also fixes
 * the timing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/engine/Recorder.h"

namespace breakroom::platform::engine {
namespace {

using testing::Journal;

class Host : public Component {};

// The journal is declared before the world so that it is destroyed after it. The host belongs to
// the world, and the fixture only refers to it.
struct RoutineFixture : ::testing::Test {
    Journal j;
    World world{WorldDesc{.consoleLog = false}};
    Host& host = world.CreateObject("host").AddComponent<Host>();
    static constexpr float kDt = 0.1f;

    // Frame number at which each entry was noted.
    void Note(const std::string& what) {
        j.push_back(what + "@" + std::to_string(world.time.frameCount()));
    }
};

TEST_F(RoutineFixture, ScaledWaitsFreezeAtTimeScaleZeroWhileUnscaledOnesRun) {
    // A coroutine's captures stay in the lambda object, not in its frame, so the lambda must live
    // until the routine has ended.
    auto scaled = [this]() -> Routine {
        co_await WaitSeconds{0.25f};
        Note("scaled");
    };
    auto unscaled = [this]() -> Routine {
        co_await WaitSecondsRealtime{0.25f};
        Note("unscaled");
    };
    world.time.SetTimeScale(0);
    host.StartRoutine(scaled());
    host.StartRoutine(unscaled());
    // In steps of 0.1 s the 0.25 s wait is over in the third frame, at 0.3 s. The scaled wait
    // makes no progress at all.
    world.StepFrames(10, kDt);
    EXPECT_EQ(j, (Journal{"unscaled@3"}));
    world.time.SetTimeScale(1);
    // The scaled wait needs its own three frames from here, so it ends in frame 13.
    world.StepFrames(3, kDt);
    EXPECT_EQ(j, (Journal{"unscaled@3", "scaled@13"}));
}

TEST_F(RoutineFixture, FrameWaitsResumeNextFrameAndEndOfFrameAfterLateUpdate) {
    world.time.SetFixedDeltaTime(kDt);  // one fixed step a frame
    auto& rec = world.CreateObject("rec").AddComponent<testing::Recorder>(j, "r");
    // Uses up the frame that contains Start, so the routine begins in frame 2 and the journal
    // holds only regular frames.
    world.Step(kDt);
    j.clear();
    auto body = [this]() -> Routine {
        Note("started");
        co_await WaitFrame{};
        Note("next frame");
        co_await WaitEndOfFrame{};
        Note("end of frame");
    };
    rec.onUpdate = [this, &body](testing::Recorder&) {
        if (world.time.frameCount() == 2)
            host.StartRoutine(body());
    };
    world.StepFrames(2, kDt);
    // Starting inside Update runs the first part at once, before LateUpdate. A frame wait resumes
    // after Update and before LateUpdate, an end-of-frame wait after LateUpdate.
    EXPECT_EQ(j, (Journal{"r.FixedUpdate", "r.Update", "started@2", "r.LateUpdate", "r.FixedUpdate",
                          "r.Update", "next frame@3", "r.LateUpdate", "end of frame@3"}));
}

TEST_F(RoutineFixture, PredicatesAndNestedRoutines) {
    bool open = false;
    auto child = [this]() -> Routine {
        Note("child");
        co_await WaitFrame{};
        Note("child done");
    };
    auto parent = [&, this]() -> Routine {
        co_await WaitUntil{[&] { return open; }};
        Note("open");
        // The child begins in the same frame as this wait, and the parent goes on in the same
        // frame as the child ends, so nesting costs no extra frame.
        co_await child();
        Note("parent after child");
    };
    host.StartRoutine(parent());
    // The condition is false for both frames, so nothing is noted before it opens.
    world.StepFrames(2, kDt);
    EXPECT_TRUE(j.empty());
    open = true;
    world.StepFrames(2, kDt);
    EXPECT_EQ(j, (Journal{"open@3", "child@3", "child done@4", "parent after child@4"}));
}

TEST_F(RoutineFixture, StoppingEndsTheRoutineAndRunsItsDestructors) {
    struct Flag {
        bool* f;
        ~Flag() { *f = true; }
    };
    bool cleaned = false;
    auto forever = [&]() -> Routine {
        Flag flag{&cleaned};
        for (;;)
            co_await WaitFrame{};
    };
    RoutineHandle h = host.StartRoutine(forever());
    world.StepFrames(3, kDt);
    EXPECT_TRUE(world.routines().IsRunning(h));
    // Stopping destroys the suspended frame before the call returns, which runs the destructors of
    // its locals.
    host.StopRoutine(h);
    EXPECT_TRUE(cleaned);
    EXPECT_FALSE(world.routines().IsRunning(h));
    host.StopRoutine(h);  // stale handle: harmless
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, DeactivationAndDestructionStopHostedRoutines) {
    int ticks = 0;
    auto ticker = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await WaitFrame{};
        }
    };
    host.StartRoutine(ticker());
    world.StepFrames(2, kDt);
    host.SetEnabled(false);  // disabling the component alone does not stop it
    world.Step(kDt);
    // One tick comes from starting the routine, two from the first frames and one from the frame
    // after disabling.
    EXPECT_EQ(ticks, 4);
    host.gameObject().SetActive(false);
    world.StepFrames(2, kDt);
    EXPECT_EQ(ticks, 4);

    LogCapture logs(world.log);
    // An inactive object cannot host a routine: the handle comes back unset and a warning is
    // logged.
    EXPECT_FALSE(host.StartRoutine(ticker()).IsSet());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "inactive"));

    host.gameObject().SetActive(true);
    host.StartRoutine(ticker());
    // The routine outlives the Destroy call itself and is gone once the frame has ended.
    world.Destroy(host.gameObject());
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

// Stopping all of a host's routines ends them in the order they were started, leaves those
// its destructors start running, and touches no other host's routines.
TEST_F(RoutineFixture, StopAllEndsTheHostsRoutinesInStartOrder) {
    Host& other = world.CreateObject("other").AddComponent<Host>();
    std::vector<int> ended;
    // Reports its id when the routine's locals are destroyed, then runs the follow-up, which may
    // start another routine in the middle of a stop.
    struct Note {
        std::vector<int>* ended;
        int id;
        std::function<void()> then;
        ~Note() {
            ended->push_back(id);
            if (then)
                then();
        }
    };
    // Parameters are kept in the coroutine's frame, so the id and follow-up last as long as the
    // routine, even though the caller's temporaries do not.
    auto waiter = [&](int id, std::function<void()> then) -> Routine {
        Note note{&ended, id, std::move(then)};
        for (;;)
            co_await WaitFrame{};
    };
    RoutineHandle first = host.StartRoutine(waiter(1, nullptr));
    RoutineHandle theirs = other.StartRoutine(waiter(9, nullptr));
    host.StartRoutine(waiter(2, nullptr));
    host.StopRoutine(first);  // its slot is free for the next one, which starts later
    // When this one ends, its destructor starts routine 4 on the same host.
    host.StartRoutine(waiter(3, [&] { host.StartRoutine(waiter(4, nullptr)); }));
    host.StartRoutine(waiter(5, nullptr));
    EXPECT_EQ(host.RoutineCount(), 3u);
    host.StopRoutine(theirs);  // not this host's: nothing
    EXPECT_TRUE(world.routines().IsRunning(theirs));

    // Drops the 1 left by stopping the first routine.
    ended.clear();
    host.StopAllRoutines();
    // Routine 3 may take the slot that 1 gave up, so going through slots in order could put it
    // before 2. The start order is what counts.
    EXPECT_EQ(ended, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(host.RoutineCount(), 1u) << "the one started while stopping runs on";
    EXPECT_EQ(other.RoutineCount(), 1u);
    world.Destroy(host.gameObject());
    world.Step(kDt);
    EXPECT_EQ(ended, (std::vector<int>{2, 3, 5, 4}));
    EXPECT_TRUE(world.routines().IsRunning(theirs));
    other.StopAllRoutines();  // before `ended` goes, not when the fixture's world does
    EXPECT_EQ(ended.back(), 9);
}

TEST_F(RoutineFixture, ARoutineMayStopItselfAndExceptionsAreLogged) {
    RoutineHandle self;
    bool after = false;
    auto stopper = [&]() -> Routine {
        co_await WaitFrame{};
        // The routine is still executing while it is being stopped, so its frame cannot be
        // destroyed on the spot. What matters is that it never gets past its next wait.
        host.StopAllRoutines();
        co_await WaitFrame{};
        after = true;
    };
    self = host.StartRoutine(stopper());
    world.StepFrames(3, kDt);
    EXPECT_FALSE(after);
    EXPECT_FALSE(world.routines().IsRunning(self));

    LogCapture logs(world.log);
    // This lambda captures nothing, so the temporary may vanish before the routine resumes.
    host.StartRoutine([]() -> Routine {
        co_await WaitFrame{};
        throw std::runtime_error("boom");
    }());
    // The exception is logged instead of leaving Step, and the routine counts as ended.
    world.Step(kDt);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

// Frames of ended routines are reused, so a routine started again and again in play (a
// pop-up's hide, a hit's flash) reaches the heap only once; frames of other sizes are not mixed.
TEST_F(RoutineFixture, AnEndedRoutinesFrameIsReusedByTheNextOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address sanitizer builds hand every frame back to the heap";
#endif
    int runs = 0;
    auto small = [&runs]() -> Routine {
        ++runs;
        co_await WaitFrame{};
    };
    auto large = [&runs]() -> Routine {
        // The array is read after the wait, so it has to be kept in the frame and makes that much
        // larger than the small one.
        char scratch[600] = {};
        co_await WaitFrame{};
        runs += scratch[0] + 1;
    };
    // Release hands over the bare handle, so the test must destroy it or give it back to a
    // Routine.
    Routine::Handle first = small().Release();
    const void* frame = first.address();
    first.destroy();
    Routine::Handle big = large().Release();  // another size class: not given the freed frame
    EXPECT_NE(big.address(), frame);
    big.destroy();
    Routine::Handle again = small().Release();
    EXPECT_EQ(again.address(), frame);
    // Wrapping the handle gives ownership back, and the host can run the routine on the reused
    // frame.
    host.StartRoutine(Routine(again));
    world.StepFrames(2, kDt);
    // Only the started routine counted. The two destroyed ones never ran their bodies, since
    // creating a routine does not start it.
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace breakroom::platform::engine

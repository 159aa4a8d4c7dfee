/*
 * Checks work that is put off to a later moment: delayed and repeating actions, actions queued
 * from other threads, objects kept over a scene load and templates instantiated after a load. Most
 * tests step the fixture's world by frames of 0.1 seconds, and Note records each action with the
 * frame it ran in, so an expected text such as "g@15" fixes both what ran and when. Named actions
 * share one slot per name in the loader's dictionaries, which is why several tests check that a
 * slot is emptied.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/flow/KeepAcrossScenes.h"
#include "game/flow/MainThreadDispatcher.h"
#include "game/flow/RoutineLoader.h"
#include "game/flow/TemplateReference.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;

struct DeferredWork : ::testing::Test {
    std::vector<std::string> ran;
    // The world comes before the loader because the loader's initializer uses it, and after ran so
    // that the list outlives the callbacks writing to it. The loader is owned by the world; this
    // is only a reference.
    World world{WorldDesc{.consoleLog = false}};
    RoutineLoader& loader = world.CreateObject("Loader").AddComponent<RoutineLoader>();
    // With this step a delay of 0.5 is due after 5 frames and one of 1.0 after 10.
    static constexpr float kDt = 0.1f;

    void Note(const std::string& what) {
        ran.push_back(what + "@" + std::to_string(world.time.frameCount()));
    }
    void Frames(int n) { world.StepFrames(n, kDt); }
};

// No frame is stepped here, so both effects must come from adding the component itself.
TEST_F(DeferredWork, SetsTheFrameRateAndIsFound) {
    EXPECT_EQ(world.application.targetFrameRate, 60);
    EXPECT_EQ(RoutineLoader::Instance(), &loader);
}

// The first action would be due at frame 10 but is replaced at frame 5. The new delay counts from
// the replacement, so it runs at 5 + 10 = 15, and the extra frames show that the old one never
// runs.
TEST_F(DeferredWork, ReplacingANamedDelayRunsOnlyTheNewAction) {
    loader.LoadDelayedAction(
        "pop", [this] { Note("f"); }, 1.0f);
    Frames(5);
    loader.LoadDelayedAction(
        "pop", [this] { Note("g"); }, 1.0f);
    Frames(20);
    EXPECT_EQ(ran, (std::vector<std::string>{"g@15"}));
    EXPECT_TRUE(loader.runningRoutineDictionary.empty());
    loader.CancelAction("pop");  // already ran: nothing happens
}

// The action arms its own name again while it is still running. When the old routine finishes it
// must not clear the slot, which by then belongs to the new routine; otherwise a later cancel or
// replacement would miss it.
TEST_F(DeferredWork, AnActionReArmingItsOwnNameCanStillBeReplacedOrCancelled) {
    for (bool cancel : {false, true}) {
        ran.clear();
        int runs = 0;
        // Captures itself by reference so it can pass itself on again, and must therefore stay in
        // scope until the frames below have run.
        std::function<void()> again = [&] {
            Note("poll");
            if (++runs == 1)
                loader.LoadDelayedAction("self", again, 0.5f);
        };
        loader.LoadDelayedAction("self", again, 0.5f);
        Frames(5);
        ASSERT_EQ(runs, 1);
        EXPECT_EQ(loader.runningRoutineDictionary.count("self"), 1u) << "the re-armed routine";
        if (cancel) {
            loader.CancelAction("self");
        } else {
            loader.LoadDelayedAction(
                "self", [this] { Note("replacement"); }, 0.5f);
        }
        // The re-armed poll would be due 5 frames after its first run, so 10 frames are enough to
        // expose one that was not stopped.
        Frames(10);
        EXPECT_EQ(runs, 1) << "the re-armed poll was reached by the "
                           << (cancel ? "cancel" : "replacement");
        EXPECT_EQ(ran.size(), cancel ? 1u : 2u);
        EXPECT_TRUE(loader.runningRoutineDictionary.empty());
    }
}

// A NaN compares false with every time, so a wait for it could never be decided. All three forms
// are refused before anything starts, and the repeating form even skips its immediate first run.
TEST_F(DeferredWork, ANaNTimeIsRefusedAndLogged) {
    LogCapture logs(world.log);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    loader.LoadDelayedAction(
        "nan", [this] { Note("named"); }, nan);
    loader.LoadDelayedAction([this] { Note("unnamed"); }, nan);
    loader.LoadRepeatingAction(
        "nan", [this] { Note("repeating"); }, nan);
    Frames(3);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(loader.runningRoutineDictionary.empty());
    EXPECT_TRUE(loader.runningRepeatingRoutineDictionary.empty());
    // The unnamed action has no dictionary slot, so only the routine count can show that it was
    // not started.
    EXPECT_EQ(loader.RoutineCount(), 0u);
    EXPECT_EQ(logs.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "'nan'"));
}

// The first run happens inside the call, before a frame is stepped, hence tick@0. Cancelling after
// frame 11 removes the runs due at 15 and 20.
TEST_F(DeferredWork, RepeatingRunsAtOnceThenEachIntervalUntilCancelled) {
    loader.LoadRepeatingAction(
        "tick", [this] { Note("tick"); }, 0.5f);
    Frames(11);
    loader.CancelRepeatingAction("tick");
    Frames(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"tick@0", "tick@5", "tick@10"}));
}

TEST_F(DeferredWork, ObjectFormsShareASlotByName) {
    auto& a = world.CreateObject("Same");
    auto& b = world.CreateObject("Same");
    loader.LoadDelayedAction(
        a, [this] { Note("a"); }, 0.3f);
    loader.LoadDelayedAction(
        b, [this] { Note("b"); }, 0.3f);
    // Queued before the next-frame action but runs after it, since it waits for the end of the
    // same frame.
    loader.LoadEndFrameAction([this] { Note("end"); });
    loader.LoadNextFrameAction([this] { Note("next"); });
    Frames(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"next@1", "end@1", "b@3"}));
}

// The one recorded run is the immediate one; the next, due at frame 2, is lost with the object.
// The loader reference must not be used after this.
TEST_F(DeferredWork, EverythingStopsWithTheLoadersObject) {
    loader.LoadRepeatingAction(
        "tick", [this] { Note("tick"); }, 0.2f);
    world.Destroy(loader.gameObject());
    Frames(10);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DeferredWork, KeepAcrossScenesDestroysLaterNamesakes) {
    // An empty description is enough, as the scene only has to exist for the load below.
    world.scenes().Register("Next", {});
    auto& first = world.CreateObject("Music");
    first.AddComponent<KeepAcrossScenes>().destroyIfPresent = true;
    // destroyIfPresent must be set before Awake: build the second inside a template.
    CodeTemplate secondMusic([](World& w, SceneObject* parent) {
        auto& o = w.CreateObject("Music", parent);
        o.AddComponent<KeepAcrossScenes>().destroyIfPresent = true;
        return &o;
    });
    // The first registered its name only if destroyIfPresent was on at Awake.
    first.GetComponent<KeepAcrossScenes>()->DestroyIfNeeded();
    // A Ref turns false once its object is destroyed, so it can still be tested after the frame,
    // when a raw pointer would dangle.
    Ref<SceneObject> second(world.Instantiate(secondMusic));
    world.scenes().LoadScene("Next");
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first.IsAlive()) << "survives the scene load";
}

// The list is emptied at once, while the removal of the component is checked after a frame has
// passed.
TEST_F(DeferredWork, DestroyComponentsInListOrder) {
    auto& o = world.CreateObject("o");
    auto& victim = o.AddComponent<RoutineLoader>();
    auto& d = o.AddComponent<DestroyComponents>();
    d.behaviours.emplace_back(&victim);
    d.DestroyBehaviours();
    EXPECT_TRUE(d.behaviours.empty());
    Frames(1);
    EXPECT_EQ(o.GetComponent<RoutineLoader>(), nullptr);
}

TEST_F(DeferredWork, DispatcherRunsWorkFromOtherThreadsOnTheMainThread) {
    LogCapture logs(world.log);
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "MainThreadDispatcher is missing"));

    world.CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    ASSERT_TRUE(MainThreadDispatcher::Exists());
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> onMain{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // The inner action captures the counter and the main thread's id by reference;
                // both outlive the frames that run it.
                MainThreadDispatcher::Instance()->Enqueue([&] {
                    // Only runs on the main thread are counted, so reaching 4 * 50 = 200 proves
                    // that no action ran on a worker.
                    if (std::this_thread::get_id() == mainId)
                        ++onMain;
                });
            }
        });
    }
    // Joined before the frame is stepped, so all 200 actions are queued by then.
    for (auto& w : workers)
        w.join();
    // An action that enqueues another re-enters the lock on the same thread; the one it queued
    // waits for the next frame.
    MainThreadDispatcher::Instance()->Enqueue(
        [&] { MainThreadDispatcher::Instance()->Enqueue([&] { ++onMain; }); });
    Frames(1);
    EXPECT_EQ(onMain.load(), 200);
    Frames(1);
    EXPECT_EQ(onMain.load(), 201);
}

// Each frame takes the entries present at its start. The poll queues itself for the following
// frame, so 3 frames give 3 polls, and the second action still runs in frame 1.
TEST_F(DeferredWork, ADispatcherFrameRunsOnlyWhatWasQueuedWhenItBegan) {
    auto& dispatcher = world.CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    int polls = 0;
    // A polling action that queues itself again must not keep the frame from ending.
    std::function<void()> poll = [&] {
        ++polls;
        dispatcher.Enqueue(poll);
    };
    dispatcher.Enqueue(poll);
    dispatcher.Enqueue([&] { Note("second"); });
    Frames(3);
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"second@1"}));
}

// Worlds start and stop on the main thread (each start resets the class-wide registration and
// queue; each stop destroys the dispatcher) while other threads keep queueing. Run under
// ThreadSanitizer this shows the registration and the queue are shared safely.
TEST(DeferredWorkThreads, EnqueuingFromThreadsWhileWorldsStartAndStop) {
    std::atomic<bool> stop{false};
    std::atomic<int> queued{0};
    std::atomic<int> ran{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            while (!stop.load()) {
                // The dispatcher can vanish between the two calls, so the result of TryEnqueue
                // decides whether the action counts as queued.
                if (MainThreadDispatcher::Exists() &&
                    MainThreadDispatcher::TryEnqueue([&] { ++ran; }))
                    ++queued;
                std::this_thread::yield();
            }
        });
    }
    // The world is destroyed at the end of each round, so workers meet both a live dispatcher and
    // none.
    for (int round = 0; round < 30; ++round) {
        World world{WorldDesc{.consoleLog = false}};
        world.CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
        world.StepFrames(3, 1.0f / 60);
    }
    stop.store(true);
    for (auto& w : workers)
        w.join();
    EXPECT_FALSE(MainThreadDispatcher::TryEnqueue([] {})) << "no world, no dispatcher";
    // Fewer may run than were accepted, because stopping or starting a world can drop queued work.
    // The counters are compared only after the join, since a worker raises queued after its action
    // may already have run.
    EXPECT_LE(ran.load(), queued.load());
}

TEST_F(DeferredWork, TemplateReferencesInstantiateNowOrAfterALoad) {
    // The reference holds only a name; registering the template under that name is what lets it
    // resolve.
    world.resources.Emplace<CodeTemplate>(
        "Coin", [](World& w, SceneObject* parent) { return &w.CreateObject("Coin", parent); });
    TemplateReference coin{.templateName = "Coin"};
    TemplateReference missing{.templateName = "Nope"};
    EXPECT_TRUE(coin.HasTemplate());
    EXPECT_NE(coin.TemplateObject(), nullptr);

    auto& parent = world.CreateObject("Parent");
    SceneObject* now = coin.Instantiate(parent);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->parent(), &parent);
    EXPECT_EQ(coin.Instantiate(Vec3{1, 2, 3})->transform().position(), (Vec3{1, 2, 3}));

    LogCapture logs(world.log);
    EXPECT_EQ(missing.Instantiate(), nullptr);
    // A development diagnostic: the shipped game writes nothing.
    EXPECT_EQ(logs.Contains(LogLevel::Warning, "[Korvane] Error: No prefab Exists to instantiate"),
              Log::kWritesDebug);

    SceneObject* later = nullptr;
    bool missingCalled = false;
    // The callback must not fire inside the call: later is still null until a frame has run. For
    // the missing template it never fires.
    coin.InstantiateAsync(parent, [&](SceneObject& o) { later = &o; });
    missing.InstantiateAsync([&](SceneObject&) { missingCalled = true; });
    EXPECT_EQ(later, nullptr);
    Frames(1);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->parent(), &parent);
    EXPECT_FALSE(missingCalled);
}

}  // namespace
}  // namespace breakroom::game

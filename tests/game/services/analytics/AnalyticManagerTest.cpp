// The analytics manager with real worker threads: receivers record in memory and tests wait
// for them with a real-time limit (the worker is a real thread; the world is stepped by hand).

#include "game/services/analytics/AnalyticManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/services/analytics/ActionDispatchAnalyticsEvent.h"
#include "platform/analytics/MemoryReceiver.h"
#include "platform/vscript/Actions.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
using namespace std::chrono_literals;
namespace analytics = platform::analytics;

// Generous: the worker is a real thread, and a loaded machine may be slow to run it.
constexpr auto kLimit = 30s;

// Holds every send until released, so a test decides what one drain takes.
class GatedReceiver final : public analytics::IAnalyticsService {
public:
    // Runs on the manager's worker and blocks it there. The entry is counted before the wait, so
    // WaitEntered can return while the event is still unrecorded, and waiting frees the mutex so
    // that Open can take it.
    bool CustomEvent(std::string_view name, const analytics::Parameters& parameters) override {
        std::unique_lock lock(_mutex);
        ++_entered;
        _changed.notify_all();
        // The condition is checked before sleeping and after each wake-up, so a gate opened early
        // or a notification meant for someone else does no harm.
        _changed.wait(lock, [&] { return _open; });
        _events.push_back({std::string(name), parameters});
        _changed.notify_all();
        return true;
    }
    // There is no way back: once open, later sends pass straight through.
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    // True as soon as at least this many sends have begun, false if the limit runs out first.
    bool WaitEntered(int count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, kLimit, [&] { return _entered >= count; });
    }
    bool WaitEvents(std::size_t count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, kLimit, [&] { return _events.size() >= count; });
    }
    // Returns a copy, because the worker may append while the test is reading.
    std::vector<analytics::RecordedEvent> Events() {
        std::lock_guard lock(_mutex);
        return _events;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
    int _entered = 0;
    std::vector<analytics::RecordedEvent> _events;
};

struct AnalyticsFixture : ::testing::Test {
    // Declared first and so destroyed last, after the console below. That is why the destructor
    // has to shut it down explicitly while the console still exists.
    World world{WorldDesc{.consoleLog = false}};
    analytics::Analytics& services = world.Service<analytics::Analytics>();
    std::shared_ptr<analytics::MemoryReceiver> engineService =
        std::make_shared<analytics::MemoryReceiver>();
    std::shared_ptr<analytics::MemoryReceiver> socialLog =
        std::make_shared<analytics::MemoryReceiver>();
    // Lines are written from the workers and read by the test thread, so both sides take this
    // lock.
    std::mutex consoleMutex;
    std::vector<std::string> console;

    AnalyticsFixture() {
        services.SetService(engineService);
        services.SetSocialSdk(std::make_shared<analytics::SocialSdkStandIn>(socialLog, 2));
        services.SetConsole([this](std::string_view line) {
            std::lock_guard lock(consoleMutex);
            console.emplace_back(line);
        });
    }

    // The managers' workers stop before the console they write to goes.
    ~AnalyticsFixture() override { world.Shutdown(); }

    // Called by the tests and not by the fixture, so a test can swap the service first or run
    // without a manager.
    AnalyticManager& MakeManager() {
        return world.CreateObject("Analytics").AddComponent<AnalyticManager>();
    }
    std::vector<std::string> Console() {
        std::lock_guard lock(consoleMutex);
        return console;
    }
    static std::int64_t Timestamp(const analytics::RecordedEvent& e) {
        // Throws, and so fails the test, if the stamp is absent or is not a 64-bit integer.
        return std::get<std::int64_t>(e.parameters.at("event_timestamp"));
    }
};

TEST_F(AnalyticsFixture, ParametersStayWithTheirEventNameAndEachOccurrenceHasItsOwnTime) {
    AnalyticManager& manager = MakeManager();
    const std::int64_t before = AnalyticManager::NowUtcMilliseconds();
    // Set once, before the first occurrence; both events must carry it.
    manager.AddEventParameter("level_ended", "a", std::int64_t{1});
    manager.CustomEvent("level_ended");
    ASSERT_TRUE(engineService->WaitForEvents(1, kLimit));
    std::this_thread::sleep_for(3ms);  // so the second stamp is later
    manager.CustomEvent("level_ended");
    // The count is a total since the start, not the number of new events.
    ASSERT_TRUE(engineService->WaitForEvents(2, kLimit));

    auto events = engineService->Events();
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events) {
        EXPECT_EQ(e.name, "level_ended");
        EXPECT_EQ(std::get<std::int64_t>(e.parameters.at("a")), 1) << "kept for later occurrences";
    }
    EXPECT_GE(Timestamp(events[0]), before);
    // Strictly greater, which the sleep makes possible: two stamps within one millisecond would be
    // equal. The first stamp may equal the time taken before it.
    EXPECT_GT(Timestamp(events[1]), Timestamp(events[0]));
    EXPECT_LE(Timestamp(events[1]), AnalyticManager::NowUtcMilliseconds());
}

TEST_F(AnalyticsFixture, OccurrencesQueuedTogetherAreSentOnceEachInOrderWithTheirOwnParameters) {
    auto gate = std::make_shared<GatedReceiver>();
    services.SetService(gate);
    AnalyticManager& manager = MakeManager();
    manager.CustomEvent("first");
    ASSERT_TRUE(gate->WaitEntered(1));  // the worker is inside the first send
    // These three wait for one drain: the same name twice with different parameters.
    const std::pair<std::string, AnalyticManager::ParameterValue> one[] = {{"n", std::int64_t{1}}};
    const std::pair<std::string, AnalyticManager::ParameterValue> two[] = {{"n", std::int64_t{2}}};
    // Each event must take its parameters along when queued. If they were looked up by name at
    // sending time, both events named a would carry the same n instead of 1 and then 2.
    manager.CustomEvent("a", one);
    manager.CustomEvent("b");
    manager.CustomEvent("a", two);
    gate->Open();
    ASSERT_TRUE(gate->WaitEvents(4));
    std::this_thread::sleep_for(20ms);  // nothing more arrives
    auto events = gate->Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "first");
    EXPECT_EQ(events[1].name, "a");
    EXPECT_EQ(std::get<std::int64_t>(events[1].parameters.at("n")), 1);
    EXPECT_EQ(events[2].name, "b");
    EXPECT_EQ(events[3].name, "a");
    EXPECT_EQ(std::get<std::int64_t>(events[3].parameters.at("n")), 2);
}

TEST_F(AnalyticsFixture, AFailingReceiverDropsItsEventsOnceAndTheWorkerGoesOn) {
    AnalyticManager& manager = MakeManager();
    engineService->SetFailing(true);
    manager.CustomEvent("x");
    manager.CustomEvent("y");
    // Offers include refused events. Both must have been refused before the receiver is mended, or
    // y could still be accepted and spoil the count.
    ASSERT_TRUE(engineService->WaitForOffers(2, kLimit));
    engineService->SetFailing(false);
    manager.CustomEvent("z");
    ASSERT_TRUE(engineService->WaitForEvents(1, kLimit));
    // Gives a wrongly repeated event time to show up before the list is read.
    std::this_thread::sleep_for(20ms);
    auto events = engineService->Events();
    ASSERT_EQ(events.size(), 1u) << "refused events are not sent again";
    EXPECT_EQ(events[0].name, "z");
    EXPECT_EQ(engineService->refused(), 2u);
    auto lines = Console();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "analytics: the analytics service refused event 'x'"),
        lines.end());
}

TEST_F(AnalyticsFixture, TheSocialSdkReceivesEventsOnlyOnceItHasStarted) {
    AnalyticManager& manager = MakeManager();
    manager.CustomEvent("early");
    // Waits until the early event has left the queue before any frame is stepped; otherwise it
    // might still be waiting when the SDK connects and be sent there too.
    ASSERT_TRUE(engineService->WaitForEvents(1, kLimit));
    EXPECT_FALSE(manager.socialSdkConnected());
    // The stand-in starts two frames after Init; the manager connects on a later frame.
    for (int i = 0; i < 10 && !manager.socialSdkConnected(); ++i)
        world.Step(1.0f / 60);
    ASSERT_TRUE(manager.isSocialSdkInitialized());
    ASSERT_TRUE(manager.socialSdkConnected());
    manager.CustomEvent("late");
    // Each receiver is waited for separately, so the test does not depend on which one the worker
    // serves first.
    ASSERT_TRUE(socialLog->WaitForEvents(1, kLimit));
    ASSERT_TRUE(engineService->WaitForEvents(2, kLimit));
    auto social = socialLog->Events();
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(social[0].name, "late");
    const auto lines = Console();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "social SDK: sending app event 'late'"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "social SDK: sending app event 'early'"), 0);
}

TEST_F(AnalyticsFixture, AManagerGoneBeforeTheSdkStartsIsNotCalledBack) {
    AnalyticManager& doomed = MakeManager();
    // The first manager goes before any frame is stepped, so its start-up callback is still
    // pending. When that comes due it must not touch the destroyed object, and the second manager
    // must still connect.
    world.DestroyImmediate(doomed.gameObject());
    AnalyticManager& next = MakeManager();
    world.StepFrames(4, 1.0f / 60);  // both start-up callbacks come due
    EXPECT_TRUE(next.socialSdkConnected());
}

TEST_F(AnalyticsFixture, ASocialSdkThatThrowsIsReportedAndTheEngineServiceStillGetsTheEvent) {
    AnalyticManager& manager = MakeManager();
    world.StepFrames(4, 1.0f / 60);
    ASSERT_TRUE(manager.socialSdkConnected());
    // The report of the dropped event is expected on the console even with notices switched off.
    services.SetNoticesShown(false);
    socialLog->SetFailing(true);
    manager.CustomEvent("boom");
    // A second event shows that the worker outlives the exception: it is offered to the SDK and
    // reaches the engine service as well.
    manager.CustomEvent("after");
    ASSERT_TRUE(engineService->WaitForEvents(2, kLimit));
    ASSERT_TRUE(socialLog->WaitForOffers(2, kLimit));
    auto lines = Console();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "analytics: event 'boom' dropped: social SDK: could not log app event "
                         "'boom'"),
              1);
}

TEST_F(AnalyticsFixture, DestroyingTheManagerEndsTheWorkerAfterItsPassAndDropsWhatWaits) {
    auto gate = std::make_shared<GatedReceiver>();
    services.SetService(gate);
    AnalyticManager& manager = MakeManager();
    manager.CustomEvent("in-flight");
    // Makes sure the first event is inside the send before the others are queued, so exactly one
    // event belongs to the running pass.
    ASSERT_TRUE(gate->WaitEntered(1));
    for (int i = 0; i < 5; ++i)
        manager.CustomEvent("queued");
    // The gate opens once the manager has been told to stop, so the worker's pass ends with
    // the stop already asked for.
    std::thread opener([&] {
        while (manager.working())
            std::this_thread::sleep_for(1ms);
        gate->Open();
    });
    world.DestroyImmediate(manager.gameObject());  // joins the worker
    // A thread still joinable when destroyed ends the program, so it is joined before the asserts
    // can leave the test.
    opener.join();
    auto events = gate->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "in-flight");
}

TEST_F(AnalyticsFixture, TheActionSendsVariablesAsParametersAndDoesNothingWithoutAManager) {
    auto& globals = platform::vscript::GlobalVariables::Of(world);
    auto& script = world.CreateObject("Script").AddComponent<platform::vscript::Actions>();
    auto& action = script.actionsList.Add<ActionDispatchAnalyticsEvent>();
    action.eventName = "level_ended";
    using platform::vscript::VariableReference;
    // The first three entries read global variables; the last two name no variable and carry a
    // value of their own, a text and a number.
    action.parameters = {{"level", VariableReference::Global("CurrentLevel")},
                         {"minigame", VariableReference::Global("Minigame")},
                         {"missing", VariableReference::Global("Nothing")},
                         {"result", {}, "won"},
                         {"cash", {}, "", 100}};
    globals.Set("CurrentLevel", 3.0f);
    globals.Set("Minigame", "Dodgeball");

    script.Execute(nullptr);  // no manager: dropped
    // The list has ended without a single world step, so a missing manager does not hold up the
    // script.
    EXPECT_FALSE(script.actionsList.IsRunning());

    MakeManager();
    script.Execute(nullptr);
    ASSERT_TRUE(engineService->WaitForEvents(1, kLimit));
    auto events = engineService->Events();
    // Only the second run arrives: the event sent before the manager existed was dropped, not kept
    // for it.
    ASSERT_EQ(events.size(), 1u);
    const auto& p = events[0].parameters;
    // Numbers from the action arrive as doubles, both the float variable and the fixed 100, unlike
    // the 64-bit integers passed to the manager directly in the tests above.
    EXPECT_DOUBLE_EQ(std::get<double>(p.at("level")), 3.0);
    EXPECT_EQ(std::get<std::string>(p.at("minigame")), "Dodgeball");
    EXPECT_DOUBLE_EQ(std::get<double>(p.at("missing")), 0.0) << "an absent variable reads 0";
    EXPECT_EQ(std::get<std::string>(p.at("result")), "won");
    EXPECT_DOUBLE_EQ(std::get<double>(p.at("cash")), 100.0);
    // The manager adds the time stamp to events sent from a script as well.
    EXPECT_TRUE(p.contains("event_timestamp"));
}

}  // namespace
}  // namespace breakroom::game

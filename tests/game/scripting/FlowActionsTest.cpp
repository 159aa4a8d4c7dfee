// The game's flow actions and the named-event trigger, run through real action lists.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripting/ActionCallMethodOnMainThread.h"
#include "game/scripting/ActionDispatchEvent.h"
#include "game/scripting/ActionDispatchEventGlobalVariable.h"
#include "game/scripting/ActionRandomWait.h"
#include "game/scripting/ActionWaitForNextFrame.h"
#include "game/scripting/ActionWaitForVariable.h"
#include "game/scripting/ActionWaitScalable.h"
#include "game/scripting/IgniterEventReceive.h"
#include "platform/vscript/Actions.h"
#include "platform/vscript/EventBus.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
using namespace platform::vscript;

using Journal = std::vector<std::string>;

// Notes that the list got past the action before it, with the frame and the scaled time.
class Mark : public Action {
public:
    // The name is taken by value and moved, so a temporary string passed to Add ends up owned by
    // the mark.
    Mark(Journal& j, std::string name) : journal(&j), name(std::move(name)) {}
    // An entry is the name, then "<" and the target's name if there is a target, then "@" and the
    // frame count, as in "after<Invoker@25" or, without a target, "after@105". Returning true
    // finishes the mark within the call, so it adds no frame of its own to the timings the tests
    // check.
    bool InstantExecute(SceneObject* target, ActionList& list, int) override {
        journal->push_back(name + (target ? "<" + target->name() : "") + "@" +
                           std::to_string(list.world().time.frameCount()));
        return true;
    }
    // Borrowed from the test. The fixture destroys its journal before its world, so a mark may
    // write here only while a list runs, not while it is being destroyed.
    Journal* journal;
    std::string name;
};

// The world comes first because the members below it are taken from it as they are initialised,
// and members are destroyed in reverse order, so it also goes last. The references stay valid for
// the whole test.
struct FlowFixture : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    LogCapture log{world.log};
    GlobalVariables& globals = GlobalVariables::Of(world);
    EventBus& bus = EventBus::Of(world);
    Actions& actions = world.CreateObject("Script").AddComponent<Actions>();
    ActionList& list = actions.actionsList;
    SceneObject& invoker = world.CreateObject("Invoker");
    Journal j;
    // A frame time exact in binary, so that stop times fall exactly on frames.
    static constexpr float kDt = 0.125f;

    // Steps until the list ends (or `limit` frames) and returns the frames stepped.
    int RunOut(int limit = 1000) {
        // The list must have been executed already; one that finished inside Execute gives 0. The
        // limit turns a wait that never ends into a wrong frame count instead of a hung test.
        int frames = 0;
        while (list.IsRunning() && frames < limit) {
            world.Step(kDt);
            ++frames;
        }
        return frames;
    }
};

TEST_F(FlowFixture, WaitScalableWaitsItsTimeTimesTheVariableInGameTime) {
    globals.Set("scale", 1.5f);
    auto& wait = list.Add<ActionWaitScalable>();
    wait.variable = VariableReference::Global("scale");
    // The stop time is 1.5 * 2 = 3 s, which is 24 steps of 0.125 s. The wait ends on the first
    // frame later than that, hence frame 25 in the journal.
    wait.waitTime = 2;
    list.Add<Mark>(j, "after");
    actions.Execute(&invoker);
    world.StepFrames(24, kDt);  // 3 s: at the stop time, not past it
    EXPECT_TRUE(j.empty());
    world.Step(kDt);
    EXPECT_EQ(j, (Journal{"after<Invoker@25"}));
}

TEST_F(FlowFixture, TimedWaitsStandStillAtTimeScaleZeroUntilRaisedOrStopped) {
    globals.Set("scale", 1.0f);
    auto& wait = list.Add<ActionWaitScalable>();
    wait.variable = VariableReference::Global("scale");
    wait.waitTime = 0.5f;
    list.Add<Mark>(j, "after");

    world.time.SetTimeScale(0);
    actions.Execute(nullptr);
    world.StepFrames(100, kDt);
    EXPECT_TRUE(list.IsRunning()) << "scaled time stands still";
    world.time.SetTimeScale(1);
    // The wait lasts 0.5 * 1 = 0.5 s of scaled time. Frames 101 to 104 bring the clock to exactly
    // 0.5, and frame 105 is the first one past it; the sixth step is spare.
    world.StepFrames(6, kDt);
    EXPECT_EQ(j, (Journal{"after@105"}));

    // Stopped while paused: ends at the next frame check without running what follows.
    j.clear();
    world.time.SetTimeScale(0);
    actions.Execute(nullptr);
    world.StepFrames(10, kDt);
    // Stop only raises the flag on the waiting action. The list itself ends in the next step,
    // which works although scaled time is frozen, because the flag is looked at per frame and not
    // per second.
    list.Stop();
    EXPECT_TRUE(wait.forceStop);
    world.Step(kDt);
    EXPECT_FALSE(list.IsRunning());
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "a stop is no failure";
}

TEST_F(FlowFixture, EveryTimedWaitObeysTheStopAndTheFrozenClock) {
    // The same rules for the three timed waits, with the time scale at 0 throughout.
    globals.Set("seconds", 0.3f);
    auto scalable = std::make_unique<ActionWaitScalable>();
    scalable->variable = VariableReference::Global("seconds");
    scalable->waitTime = 1;
    // Here the variable is the wait time itself, in seconds, where ActionWaitScalable multiplies
    // its own time by it.
    auto forVariable = std::make_unique<ActionWaitForVariable>();
    forVariable->variable = VariableReference::Global("seconds");
    auto random = std::make_unique<ActionRandomWait>();
    // Actions are held by unique_ptr and cannot be copied, so they are moved into the array, and
    // from there into the list, which then owns them.
    std::unique_ptr<Action> waits[] = {std::move(scalable), std::move(forVariable),
                                       std::move(random)};
    world.time.SetTimeScale(0);
    for (auto& w : waits) {
        // This destroys the wait of the previous round. That round has already been checked to
        // have ended, so no running action is pulled out from under the list.
        list.actions.clear();
        list.actions.push_back(std::move(w));
        list.Add<Mark>(j, "never");
        actions.Execute(nullptr);
        // Fifty steps are 6.25 s of unscaled time, longer than any of the three waits, so a wait
        // that used the real clock would have ended by now.
        world.StepFrames(50, kDt);
        EXPECT_TRUE(list.IsRunning());
        list.Stop();
        world.Step(kDt);
        EXPECT_FALSE(list.IsRunning());
    }
    EXPECT_TRUE(j.empty());
}

TEST_F(FlowFixture, WaitForVariableWithNoValueEndsAtItsFirstCheck) {
    auto& wait = list.Add<ActionWaitForVariable>();
    wait.variable = VariableReference::Global("missing");
    list.Add<Mark>(j, "after");
    actions.Execute(nullptr);
    EXPECT_TRUE(j.empty()) << "the first check is on the next frame";
    // A variable without a value counts as 0 s and is not an error. After one step the clock is at
    // 0.125, which is past 0, so the list goes on in frame 1.
    world.Step(kDt);
    EXPECT_EQ(j, (Journal{"after@1"}));

    // A negative time behaves like 0.
    j.clear();
    globals.Set("missing", -5.0f);
    actions.Execute(nullptr);
    world.Step(kDt);
    EXPECT_EQ(j, (Journal{"after@2"}));
}

TEST_F(FlowFixture, WaitsReadLocalVariablesOfTheTarget) {
    auto& wait = list.Add<ActionWaitForVariable>();
    wait.variable = VariableReference::Local("delay");
    list.Add<Mark>(j, "after");
    // The local variable lives on the invoker, so the same object has to be passed to Execute as
    // the target for the wait to find it.
    VariableReference::Local("delay").Set(&invoker, 0.45f);
    actions.Execute(&invoker);
    // Three frames reach 0.375 s and four reach 0.5 s, the first time past 0.45.
    EXPECT_EQ(RunOut(), 4);
}

TEST_F(FlowFixture, RandomWaitDrawsBetweenItsBoundsInclusive) {
    list.Add<ActionRandomWait>();  // 0.1 .. 1.5 s
    int shortest = 1000, longest = 0;
    // The runs follow one another in one world, so each wait starts at a later clock time. The
    // step is exact in binary, which keeps the frame counts free of rounding drift.
    for (int i = 0; i < 200; ++i) {
        actions.Execute(nullptr);
        int frames = RunOut();
        shortest = std::min(shortest, frames);
        longest = std::max(longest, frames);
    }
    // The wait ends on the first frame past its stop time: 1 frame for 0.1 s, 13 for 1.5 s.
    EXPECT_GE(shortest, 1);
    EXPECT_LE(longest, 13);
    // Fewer than 3 frames needs a draw below 0.25 s, and more than 11 needs one of at least 1.375
    // s. For an even spread that is about 11% and 9% of the draws, so 200 runs practically cannot
    // miss either end.
    EXPECT_LT(shortest, 3) << "draws spread over the range";
    EXPECT_GT(longest, 11);

    auto& fixed = static_cast<ActionRandomWait&>(*list.actions[0]);
    // Equal bounds leave one possible draw: 0.75 s is exactly 6 frames, so the seventh is the
    // first past it.
    fixed.waitTimeMin = fixed.waitTimeMax = 0.75f;
    actions.Execute(nullptr);
    EXPECT_EQ(RunOut(), 7);
}

TEST_F(FlowFixture, AVariableThatIsNoNumberFailsTheWaitWithAnInvalidCast) {
    globals.Set("scale", "fast");
    auto& wait = list.Add<ActionWaitScalable>();
    wait.variable = VariableReference::Global("scale");
    wait.waitTime = 1;
    list.Add<Mark>(j, "never");
    actions.Execute(nullptr);
    // The variable is read when the wait starts, so the failure shows inside Execute, before a
    // single frame is stepped.
    EXPECT_FALSE(list.IsRunning()) << "the list stops there";
    // The message names the object, the index and type of the action, and the variable, which is
    // what someone needs to find the broken list in a scene.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Action list on 'Script' stopped at action 0 (ActionWaitScalable): "
                             "Invalid cast: global variable 'scale' holds a string, a number is "
                             "needed"));

    // Nothing else broke: the same list runs once the variable holds a number.
    globals.Set("scale", 0.2f);
    actions.Execute(nullptr);
    RunOut();
    // No frame was stepped before this run, so counting starts at 0: one frame gives 0.125 s, two
    // give 0.25 s, the first time past 0.2.
    EXPECT_EQ(j, (Journal{"never@2"}));

    ActionList other;
    auto& forVariable = other.Add<ActionWaitForVariable>();
    forVariable.variable = VariableReference::Global("flag");
    // A boolean is refused as a wait time, although ConditionVariableNumberRemainderisZero accepts
    // true as 1.
    globals.Set("flag", true);
    other.Run(actions, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(ActionWaitForVariable): Invalid cast"));
}

TEST_F(FlowFixture, WaitForNextFrameEndsAtTheEndOfTheFollowingFrame) {
    struct Probe : Component {
        Journal* journal;
        void LateUpdate() override {
            journal->push_back(fmt::format("late@{}", world().time.frameCount()));
        }
    };
    world.CreateObject("probe").AddComponent<Probe>().journal = &j;
    // Frame 1 gets the probe going; its entry is cleared so that the journal starts with the
    // frames after Execute.
    world.Step(kDt);
    j.clear();
    list.Add<ActionWaitForNextFrame>();
    list.Add<Mark>(j, "after");
    actions.Execute(nullptr);  // between frames 1 and 2
    world.StepFrames(3, kDt);
    // The list starts between frames 1 and 2, so frame 2 is the one it is in and frame 3 the one
    // that follows. "after@3" comes behind "late@3", which shows that the wait ends after the
    // LateUpdate calls of that frame.
    EXPECT_EQ(j, (Journal{"late@2", "late@3", "after@3", "late@4"}));
}

TEST_F(FlowFixture, DispatchActionsRaiseNamedEventsWithTheTargetAsInvoker) {
    struct Receiver : Component {
        Journal* journal;
        void On(SceneObject* who) {
            journal->push_back(fmt::format("got<{}", who ? who->name() : "none"));
        }
    };
    auto& receiver = world.CreateObject("r").AddComponent<Receiver>();
    receiver.journal = &j;
    bus.Subscribe("level-done", EventBus::Subscriber::Bind<&Receiver::On>(receiver));
    bus.Subscribe("my-event", EventBus::Subscriber::Bind<&Receiver::On>(receiver));

    list.Add<ActionDispatchEvent>();  // "my-event"
    auto& named = list.Add<ActionDispatchEventGlobalVariable>();
    named.eventName = VariableReference::Global("next");
    // The stored name is written differently from the subscribed one; "Level Done" and
    // "level-done" have to reach the same subscribers.
    globals.Set("next", "Level Done");
    list.Add<Mark>(j, "after");
    actions.Execute(&invoker);
    // Both events are delivered inside Execute, in the order of the actions, before the list moves
    // on; no frame passes, hence "@0".
    EXPECT_EQ(j, (Journal{"got<Invoker", "got<Invoker", "after<Invoker@0"}));

    j.clear();
    globals.Set("next", "nobody");
    // This leaves an empty slot in the list instead of shortening it. The run has to step over the
    // null entry, and "my-event" is no longer raised.
    list.actions[0].reset();
    actions.Execute(&invoker);
    EXPECT_EQ(j, (Journal{"after<Invoker@0"})) << "a name nobody subscribed to does nothing";
}

TEST_F(FlowFixture, CallMethodOnMainThreadInvokesItsListenersInOrder) {
    auto& call = list.Add<ActionCallMethodOnMainThread>();
    call.callMethods.Add([&] { j.push_back("first"); });
    call.callMethods.Add([&] { j.push_back("second"); });
    // An action without listeners must finish like the others, or the mark behind it would not be
    // reached.
    list.Add<ActionCallMethodOnMainThread>();  // no listeners
    list.Add<Mark>(j, "after");
    actions.Execute(nullptr);
    EXPECT_EQ(j, (Journal{"first", "second", "after@0"}));
}

struct IgniterFixture : FlowFixture {
    // Builds two objects: one holds the action list with a mark that writes the trigger's name,
    // the other holds the trigger that runs it. The event name must be set before the first step,
    // because the trigger subscribes in its first frame.
    IgniterEventReceive& MakeTrigger(const std::string& name, const std::string& eventName) {
        auto& body = world.CreateObject(name + " actions").AddComponent<Actions>();
        body.actionsList.Add<Mark>(j, name);
        auto& trigger = world.CreateObject(name).AddComponent<IgniterEventReceive>();
        trigger.eventName = eventName;
        trigger.actions.push_back(&body);
        return trigger;
    }
};

TEST_F(IgniterFixture, FiresForTheInvokerFromItsFirstFrameInSubscriptionOrder) {
    auto& first = MakeTrigger("first", "Level Done");
    MakeTrigger("second", "level-done");
    first.storeInvoker = VariableReference::Global("lastInvoker");
    // This event is lost, not kept for later: after the second dispatch the journal holds one
    // entry per trigger.
    bus.Dispatch("level-done", &invoker);
    EXPECT_TRUE(j.empty()) << "not subscribed before its first frame";
    world.Step(kDt);
    // Upper case and a space still match both spellings used above. The order of the entries is
    // the order in which the triggers were made.
    bus.Dispatch("LEVEL DONE", &invoker);
    EXPECT_EQ(j, (Journal{"first<Invoker@1", "second<Invoker@1"}));
    EXPECT_EQ(globals.Get("lastInvoker").object(), &invoker);
}

TEST_F(IgniterFixture, StoresTheInvokerInALocalVariableOfTheInvoker) {
    auto& trigger = MakeTrigger("t", "hit");
    trigger.storeInvoker = VariableReference::Local("hitBy");
    world.Step(kDt);
    bus.Dispatch("hit", &invoker);
    // The local variable is looked up on the invoker, not on the trigger's own object, so the
    // invoker ends up holding a reference to itself.
    EXPECT_EQ(VariableReference::Local("hitBy").Get(&invoker).object(), &invoker);
}

TEST_F(IgniterFixture, UnsubscribesWhenDestroyedButNotWhileTheApplicationQuits) {
    auto& trigger = MakeTrigger("t", "ping");
    world.Step(kDt);
    EXPECT_EQ(bus.SubscriberCount("ping"), 1u);
    world.Destroy(trigger.gameObject());
    // Destroy takes effect at the end of a frame, so the subscription is gone only after this
    // step.
    world.Step(kDt);
    EXPECT_EQ(bus.SubscriberCount("ping"), 0u);
    bus.Dispatch("ping", &invoker);
    EXPECT_TRUE(j.empty());

    MakeTrigger("u", "pong");
    world.Step(kDt);
    world.Shutdown();  // destroys everything with the bus shutting down: nothing breaks
    EXPECT_EQ(bus.SubscriberCount("pong"), 0u) << "a destroyed subscriber is not counted";
}

}  // namespace
}  // namespace breakroom::game

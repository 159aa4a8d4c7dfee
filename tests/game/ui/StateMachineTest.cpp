// The generic state machine on a small machine of its own (states A, B, C; one transition
// leading to a state that is not registered), then the interface's machine.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/scripting/EventManager.h"
#include "game/ui/states/StateMachine.h"
#include "game/ui/states/UIStateManager.h"
#include "platform/engine/World.h"

namespace breakroom::game {

// Missing is a valid id that gets no registered state, and Nowhere is a transition that
// BuildTransitions never maps. They exercise two different failures.
enum class TestState { A, B, C, Missing };
enum class TestTransition { ToA, ToB, ToC, ToMissing, Nowhere };
// Names are listed in the order of the enumerators, so a new enumerator needs its name at the same
// position and a larger array size.
constexpr std::array<std::string_view, 4> kTestStateNames = {"A", "B", "C", "Missing"};
constexpr std::array<std::string_view, 5> kTestTransitionNames = {"ToA", "ToB", "ToC", "ToMissing",
                                                                  "Nowhere"};
// Supplies the part before the dot in logged values such as TestState.Missing. The expected
// messages below depend on this exact text.
constexpr std::string_view TypeNameOf(TypeTag<TestState>) {
    return "TestState";
}
constexpr std::string_view TypeNameOf(TypeTag<TestTransition>) {
    return "TestTransition";
}
// Supplies the part after the dot, and also the names that the states write into the owner's call
// list.
inline std::string ValueNameOf(TestState s) {
    return ValueNameFrom(kTestStateNames, s);
}
inline std::string ValueNameOf(TestTransition t) {
    return ValueNameFrom(kTestTransitionNames, t);
}

// Stands in for the component that owns the machine. States reach it through Parent() and append
// to calls, so a test can check the exact order of exits and entries.
class TestOwner : public platform::engine::Component {
public:
    std::vector<std::string> calls;
    // Transition asked for by B's Enter, when set.
    std::optional<TestTransition> onEnterB;
};
// Appears inside the angle brackets of the logged StateMachine<TestOwner>.
constexpr std::string_view TypeNameOf(TypeTag<TestOwner>) {
    return "TestOwner";
}

using TestMachine = StateMachine<TestOwner, TestState, TestTransition>;

// One class serves as A, B and C, told apart by m_StateID alone. That is why messages which print
// the class name say TestStateBase whichever state is meant.
class TestStateBase : public State<TestOwner, TestState, TestTransition> {
public:
    void Enter() override {
        // Recorded before the transition below is asked for, so "enter B" comes ahead of whatever
        // that transition causes.
        Parent()->calls.push_back("enter " + ValueNameOf(m_StateID));
        // Applies to B alone, so a test can set onEnterB before the machine is made without
        // disturbing the initial entry into A.
        if (m_StateID == TestState::B && Parent()->onEnterB)
            MakeTransition(*Parent()->onEnterB);
    }
    void Exit() override { Parent()->calls.push_back("exit " + ValueNameOf(m_StateID)); }
    void Update() override {}
    void FixedUpdate() override {}
    // Every state reaches every other; ToMissing leads to a state nobody registered.
    void BuildTransitions() override {
        // The last argument allows an existing mapping to be overwritten. Each state also gets a
        // transition to itself, which the machine refuses when asked for: ToB while in B returns
        // false.
        AddTransition(TestTransition::ToA, TestState::A, true);
        AddTransition(TestTransition::ToB, TestState::B, true);
        AddTransition(TestTransition::ToC, TestState::C, true);
        AddTransition(TestTransition::ToMissing, TestState::Missing, true);
    }
    // This text is what CurrentStateName() returns for these states.
    std::string_view ClassName() const override { return "TestStateBase"; }
    // Carries over the id and nothing else of the state. A field added to this class that affects
    // behaviour has to be copied here too.
    std::shared_ptr<State> Clone() const override {
        auto c = std::make_shared<TestStateBase>();
        c->m_StateID = m_StateID;
        return c;
    }
};

// A data asset that is not a state, used to check that the machine's constructor skips such
// entries.
class UnrelatedAsset : public platform::engine::DataAsset {};

namespace {

using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::World;

// Holds what a machine needs to run: a world, an owner component inside it and the state assets. A
// machine is a local of the test body, so it is destroyed before the owner it points to.
class StateMachineTest : public ::testing::Test {
protected:
    World world;
    LogCapture log{world.log};
    // Needs the world, so it must stay declared after it.
    TestOwner& owner = world.CreateObject("Owner").AddComponent<TestOwner>();
    // Owns the states for the whole test. Because of the unique_ptr, the plain pointers handed out
    // stay valid when this vector grows.
    std::vector<std::unique_ptr<TestStateBase>> assets;

    // Appends to assets and never clears it, so a second call leaves the pointers from the first
    // one valid.
    std::vector<platform::engine::DataAsset*> Assets(std::initializer_list<TestState> ids) {
        std::vector<platform::engine::DataAsset*> out;
        for (TestState id : ids) {
            assets.push_back(std::make_unique<TestStateBase>());
            assets.back()->m_StateID = id;
            out.push_back(assets.back().get());
        }
        return out;
    }
    std::unique_ptr<TestMachine> Make(bool debug = false, bool track = false) {
        auto states = Assets({TestState::A, TestState::B, TestState::C});
        // The machine starts in A and has already entered it, so the owner's list begins with
        // "enter A" before a test does anything.
        return std::make_unique<TestMachine>(&owner, states, TestState::A, debug, track);
    }
    // Reduces the captured lines to level and text, so that whole logs can be compared in one
    // step, including their order and number.
    std::vector<std::pair<LogLevel, std::string>> Logged() const {
        std::vector<std::pair<LogLevel, std::string>> out;
        for (const auto& l : log.Lines())
            out.emplace_back(l.level, l.message);
        return out;
    }
    // Ids from the oldest entry to the newest, with the current state last.
    std::vector<TestState> History(const TestMachine& m) const {
        std::vector<TestState> out;
        for (auto* s : m.History())
            out.push_back(s->StateID());
        return out;
    }
};

using Lines = std::vector<std::pair<LogLevel, std::string>>;

// ToB from A exits A and then enters B. The two refused transitions add nothing to the call list,
// which stays at three entries, so a refused transition doesn't leave and re-enter the state.
TEST_F(StateMachineTest, TransitionsChangeStateOnlyWhereTheyLead) {
    auto m = Make();
    EXPECT_TRUE(m->IsInState(TestState::A));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"enter A"}));
    EXPECT_TRUE(m->MakeTransition(TestTransition::ToB));
    EXPECT_FALSE(m->MakeTransition(TestTransition::ToB)) << "already there";
    EXPECT_FALSE(m->MakeTransition(TestTransition::Nowhere)) << "unmapped leads to itself";
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
    EXPECT_TRUE(log.Lines().empty()) << "refusals are silent";
    EXPECT_TRUE(m->IsInState<TestStateBase>());
    EXPECT_EQ(m->CurrentStateName(), "TestStateBase");
}

// The transition is mapped, but its target is not registered. Unlike an unmapped transition, this
// one logs an error, and A remains current.
TEST_F(StateMachineTest, TransitionToAnUnregisteredStateReportsFailure) {
    auto m = Make();
    EXPECT_FALSE(m->MakeTransition(TestTransition::ToMissing));
    EXPECT_TRUE(m->IsInState(TestState::A));
    EXPECT_EQ(Logged(), (Lines{{LogLevel::Error,
                                "ERROR! StateMachine<TestOwner>.ChangeState(TestState.Missing): "
                                "state not found in FSM."}}));
}

// Each case: what is done to a fresh machine (A current, B and C registered, tracking as
// given) and the exact lines it logs.
TEST_F(StateMachineTest, MisuseIsReportedWithItsExactMessage) {
    struct Case {
        const char* name;
        bool track;
        // A function pointer, so each action works on nothing but the machine it is given.
        void (*run)(TestMachine&);
        Lines expected;
    };
    const Case cases[] = {
        {"initial state twice",
         false,
         [](TestMachine& m) { m.SetInitialState(TestState::B); },
         {{LogLevel::Error,
           "ERROR! StateMachine<TestOwner>.SetInitialState(TestState.B): "
           "initial state already set."}}},
        {"initial state object twice",
         false,
         [](TestMachine& m) { m.SetInitialState(std::make_shared<TestStateBase>()); },
         {{LogLevel::Error,
           "ERROR! StateMachine<TestOwner>.SetInitialState(TestStateBase): "
           "initial state already set."}}},
        {"change to the current state",
         false,
         [](TestMachine& m) { m.ChangeState(TestState::A); },
         {{LogLevel::Error,
           "ERROR! StateMachine<TestOwner>.ChangeState(TestState.A): new state "
           "is the same as the current state."}}},
        {"change to a null state",
         false,
         [](TestMachine& m) { m.ChangeState(TestMachine::StatePtr()); },
         {{LogLevel::Error,
           "ERROR! StateMachine<TestOwner>.ChangeState(null): called with null state."}}},
        {"add a null state",
         false,
         [](TestMachine& m) { m.AddState(nullptr, true); },
         {{LogLevel::Error,
           "ERROR! StateMachine<TestOwner>.AddState(TestState.null, null, "
           "True): called with null state."}}},
        {"add an existing state without overwrite",
         false,
         [](TestMachine& m) {
             // A different object with the same id: the conflict is decided by id and not by
             // object, and without overwrite the new one is turned down.
             auto b = std::make_shared<TestStateBase>();
             b->m_StateID = TestState::B;
             m.AddState(b, false);
         },
         {{LogLevel::Error,
           "ERROR! StateMachine<TestOwner>.AddState(TestState.B, TestStateBase, "
           "False): trying to add state that already exists."}}},
        {"remove the current state",
         false,
         [](TestMachine& m) { m.RemoveState(TestState::A, false); },
         {{LogLevel::Error,
           "ERROR! StateMachine<TestOwner>.RemoveState(TestState.A, False): "
           "trying to remove current state."}}},
        {"remove a state that does not exist",
         false,
         [](TestMachine& m) { m.RemoveState(TestState::Missing, true); },
         {{LogLevel::Error,
           "ERROR! StateMachine<TestOwner>.RemoveState(TestState.Missing, "
           "True): trying to remove a state that does not exist."}}},
        {"force-remove the current state on the stack",
         true,
         [](TestMachine& m) { m.RemoveState(TestState::A, true); },
         {{LogLevel::Warning,
           "WARNING! StateMachine<TestOwner>.RemoveState(TestState.A, True): "
           "removing current state."},
          {LogLevel::Warning,
           "WARNING! StateMachine<TestOwner>.RemoveState(TestState.A, True): "
           "removed state is in state stack."}}},
        {"revert without tracking",
         false,
         [](TestMachine& m) { m.RevertToPreviousState(); },
         {{LogLevel::Warning,
           "WARNING! StateMachine<TestOwner>.RevertToPreviousState(): stack is not enabled. "
           "Please enable before calling this method."}}},
        {"revert with only the current state",
         true,
         [](TestMachine& m) { m.RevertToPreviousState(); },
         {{LogLevel::Warning,
           "WARNING! StateMachine<TestOwner>.RevertToPreviousState(): state "
           "stack is empty. Current state: TestStateBase."}}},
        {"clear history without tracking",
         false,
         [](TestMachine& m) { m.ClearHistory(); },
         {{LogLevel::Warning,
           "WARNING! StateMachine<TestOwner>.ClearHistory(): stack is not "
           "enabled. No changes."}}},
        {"add an existing transition without overwrite",
         false,
         [](TestMachine& m) {
             // ToB was already mapped by BuildTransitions. The message opens with the id of the
             // state, A, because the report comes from the state and not from the machine.
             m.CurrentState()->AddTransition(TestTransition::ToB, TestState::C, false);
         },
         {{LogLevel::Error,
           "ERROR! A - State.AddTransition(TestTransition.ToB, TestState.C, "
           "False): trying to add transition that already exists."}}},
        {"remove a transition that does not exist",
         false,
         [](TestMachine& m) { m.CurrentState()->RemoveTransition(TestTransition::Nowhere); },
         {{LogLevel::Error,
           "ERROR! A State.RemoveTransition(TestTransition.Nowhere): trying to "
           "remove a transition that does not exist."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh machine per case, since several actions change it, such as the forced removal of
        // the current state.
        auto m = Make(false, c.track);
        // The capture is shared by all cases, so without clearing it a case would also see the
        // lines of those before it.
        log.Clear();
        c.run(*m);
        // Compares the whole log, so an extra line fails the case just as a missing one does.
        EXPECT_EQ(Logged(), c.expected);
    }
}

TEST_F(StateMachineTest, DebugLogsEveryChangeAndAddition) {
    auto m = Make(/*debug=*/true);
    // Drops what the debug machine logged while it was being built; the expected list starts with
    // the transition.
    log.Clear();
    // Accounts for the first three expected lines: the call itself, leaving A and entering B. Both
    // states print the same class name.
    m->MakeTransition(TestTransition::ToB);
    auto b = std::make_shared<TestStateBase>();
    b->m_StateID = TestState::B;
    m->AddState(b, false);
    // Overwriting is allowed here, so the same object that was refused a line earlier now replaces
    // the registered B.
    m->AddState(b, true);
    // The current state is B, hence the "B - State" prefix. ToC already has a mapping and is
    // overwritten, while Nowhere has none and is added even without permission to overwrite.
    m->CurrentState()->AddTransition(TestTransition::ToC, TestState::A, true);
    m->CurrentState()->AddTransition(TestTransition::Nowhere, TestState::A, false);
    EXPECT_EQ(
        Logged(),
        (Lines{
            {LogLevel::Info, "StateMachine<TestOwner>.InternalChangeState(TestStateBase)."},
            {LogLevel::Info,
             "StateMachine<TestOwner>.InternalChangeState(TestStateBase): leaving "
             "current state TestStateBase."},
            {LogLevel::Info,
             "StateMachine<TestOwner>.InternalChangeState(TestStateBase): entering "
             "new state TestStateBase."},
            {LogLevel::Info,
             "StateMachine<TestOwner>.AddState(TestState.B, TestStateBase, False): state added."},
            {LogLevel::Error,
             "ERROR! StateMachine<TestOwner>.AddState(TestState.B, TestStateBase, "
             "False): trying to add state that already exists."},
            {LogLevel::Info,
             "StateMachine<TestOwner>.AddState(TestState.B, TestStateBase, True): "
             "state overwritten."},
            {LogLevel::Info,
             "B - State.AddTransition(TestTransition.ToC, TestState.A, True): "
             "transition overwritten."},
            {LogLevel::Info,
             "B - State.AddTransition(TestTransition.Nowhere, TestState.A, False): "
             "transition added."},
        }));
}

// Construction logs the first error, since the initial state A can't be found, and leaves no
// current state. The transition then logs the second. The log is not cleared in between because
// both lines and their order are checked.
TEST_F(StateMachineTest, MachineWithoutStatesReportsAndRefusesEveryTransition) {
    TestMachine m(&owner, {}, TestState::A);
    EXPECT_FALSE(m.MakeTransition(TestTransition::ToB));
    EXPECT_EQ(
        Logged(),
        (Lines{{LogLevel::Error,
                "ERROR! StateMachine<TestOwner>.ChangeState(TestState.A): state not found in FSM."},
               {LogLevel::Error,
                "ERROR! StateMachine<TestOwner>.MakeTransition(TestTransition.ToB): "
                "current state is null. Did you forget to set the initial "
                "state?"}}));
}

TEST_F(StateMachineTest, AssetsOfOtherClassesAreSkipped) {
    UnrelatedAsset other;
    auto states = Assets({TestState::A});
    // Put at the front, so the test also shows that a skipped entry doesn't stop the ones after it
    // from being registered.
    states.insert(states.begin(), &other);
    TestMachine m(&owner, states, TestState::A);
    EXPECT_TRUE(m.IsInState(TestState::A));
    EXPECT_EQ(m.StateCount(), 1u);
    EXPECT_EQ(Logged(), (Lines{{LogLevel::Error,
                                "State UnrelatedAsset is not subclass of "
                                "State<TestOwner, TestState, TestTransition>"}}));
}

// With tracking on, the stack grows to A, B, C. Reverting removes C and enters B, leaving A, B; if
// the entry were pushed as usual, the stack would end as A, B, B.
TEST_F(StateMachineTest, RevertPopsTheCurrentStateAndEntersThePreviousWithoutPushing) {
    auto m = Make(false, /*track=*/true);
    m->MakeTransition(TestTransition::ToB);
    m->MakeTransition(TestTransition::ToC);
    EXPECT_EQ(History(*m), (std::vector<TestState>{TestState::A, TestState::B, TestState::C}));
    m->RevertToPreviousState();
    EXPECT_TRUE(m->IsInState(TestState::B));
    EXPECT_EQ(History(*m), (std::vector<TestState>{TestState::A, TestState::B}));
    m->ClearHistory();
    EXPECT_FALSE(m->HasHistory());
}

// Follows state objects that have left the map while something else still holds them: first the
// old B as the current state, then the removed A on the stack.
TEST_F(StateMachineTest, RemovedOrReplacedStatesNeverDangle) {
    auto m = Make(false, /*track=*/true);
    m->MakeTransition(TestTransition::ToB);
    // B stays current after its registration is replaced; A leaves the map but not the stack.
    auto newB = std::make_shared<TestStateBase>();
    newB->m_StateID = TestState::B;
    EXPECT_TRUE(m->AddState(newB, true));
    // Allowed without force because A is not the current state at this point.
    EXPECT_TRUE(m->RemoveState(TestState::A, false));
    // The id still reads B, but IsInState compares with the registered object, so the next check
    // gives the opposite answer. Code that needs the id of the current state should read it from
    // CurrentState().
    EXPECT_EQ(m->CurrentState()->StateID(), TestState::B);
    EXPECT_FALSE(m->IsInState(TestState::B)) << "the current B is no longer the registered one";
    m->RevertToPreviousState();  // back into the removed A, still alive through the stack
    EXPECT_EQ(m->CurrentState()->StateID(), TestState::A);
    // Works now that A is current again; this removes newB, the registered object.
    EXPECT_TRUE(m->RemoveState(TestState::B, true));
    // Also drops the current state, so CurrentState() gives null from here on.
    m->Destroy();
    EXPECT_EQ(m->CurrentState(), nullptr);
}

// The request made inside B's Enter is carried out once B is fully entered. B therefore gets its
// own exit call and its own place in the history before C, and the stack reads A, B, C.
TEST_F(StateMachineTest, TransitionAskedForInEnterRunsAfterTheStateIsEntered) {
    owner.onEnterB = TestTransition::ToC;
    auto m = Make(false, /*track=*/true);
    // True although the machine ends in C: the result tells that the transition asked for here
    // succeeded, not that B is still current.
    EXPECT_TRUE(m->MakeTransition(TestTransition::ToB));
    EXPECT_TRUE(m->IsInState(TestState::C));
    EXPECT_EQ(owner.calls,
              (std::vector<std::string>{"enter A", "exit A", "enter B", "exit B", "enter C"}));
    EXPECT_EQ(History(*m), (std::vector<TestState>{TestState::A, TestState::B, TestState::C}));
}

// Uses the interface's real states and manager, without a popup or windows, and counts the
// all-closed events through a registered callback.
class UIStateMachineTest : public ::testing::Test {
protected:
    World world;
    LogCapture log{world.log};
    UIStateAllClosed allClosed;
    UIStatePopUpOpen popupOpen;
    int allClosedRaised = 0;

    void OnAllClosed(const BaseEvent&) { ++allClosedRaised; }

    UIStateManager& MakeManager(bool withStates) {
        auto& events = world.CreateObject("Events").AddComponent<EventManager>();
        // Registered before the manager is activated below, because the initial entry into the
        // all-closed state already raises the event and has to be counted.
        events.RegisterForEvent(
            "OnAllUIClosed", EventManager::Callback::Bind<&UIStateMachineTest::OnAllClosed>(*this));
        SceneObject& o = world.CreateObject("UI");
        // As in the popup fixture, the component is filled while its object is inactive, so
        // activation builds the machine from a complete list.
        o.SetActive(false);
        auto& m = o.AddComponent<UIStateManager>();
        popupOpen.m_StateID = UIStateId::POPUPOPEN;
        if (withStates)
            m.m_States = {&allClosed, &popupOpen};
        o.SetActive(true);
        return m;
    }
    using SceneObject = platform::engine::SceneObject;
};

// The event count follows entries into the all-closed state: 1 after start-up, 2 after the popup
// closes. The refused transitions in between neither raise it nor log a line.
TEST_F(UIStateMachineTest, PopupStatesFollowTheTableAndAllClosedRaisesItsEvent) {
    UIStateManager& m = MakeManager(true);
    EXPECT_EQ(allClosedRaised, 1) << "entering the initial ALLCLOSED";
    EXPECT_FALSE(m.IsPopupOpen());
    // There is no popup to close yet, so the transition is refused from the all-closed state.
    EXPECT_FALSE(m.FSM()->MakeTransition(UIStateTransition::CLOSING_POPUP));
    EXPECT_TRUE(m.FSM()->MakeTransition(UIStateTransition::OPENING_POPUP));
    EXPECT_TRUE(m.IsPopupOpen());
    EXPECT_FALSE(m.FSM()->MakeTransition(UIStateTransition::OPENING_POPUP));
    // Refused while a popup is open; it does not replace the popup.
    EXPECT_FALSE(m.FSM()->MakeTransition(UIStateTransition::OPENING_SPINWHEEL));
    EXPECT_TRUE(m.FSM()->MakeTransition(UIStateTransition::CLOSING_POPUP));
    EXPECT_EQ(allClosedRaised, 2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(m.FSM()->CurrentStateName(), "UIStateAllClosed");
}

// FSM() still gives a machine when no states are set, so callers get a refusal and an error
// instead of a null pointer, and IsPopupOpen() answers false without a current state.
TEST_F(UIStateMachineTest, WithoutStatesEveryTransitionIsRefusedWithTheNullStateError) {
    UIStateManager& m = MakeManager(false);
    EXPECT_FALSE(m.FSM()->MakeTransition(UIStateTransition::OPENING_POPUP));
    EXPECT_FALSE(m.IsPopupOpen());
    // This error comes from start-up, when the initial state is looked up; the one after it comes
    // from the refused transition.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ERROR! StateMachine<UIStateManager>.ChangeState("
                             "UIStateId.ALLCLOSED): state not found in FSM."));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ERROR! StateMachine<UIStateManager>.MakeTransition(UIStateTransition."
                             "OPENING_POPUP): current state is null."));
}

}  // namespace
}  // namespace breakroom::game

// Actions, Conditions and Trigger components, and the registry that makes kinds by name.

#include <gtest/gtest.h>

#include "platform/vscript/Actions.h"
#include "platform/vscript/Conditions.h"
#include "platform/vscript/KindRegistry.h"
#include "platform/vscript/ScriptError.h"
#include "platform/vscript/Trigger.h"
#include "tests/platform/vscript/TestActions.h"

namespace breakroom::platform::vscript {
namespace {

using namespace testing;

// Throws instead of answering false, so a test can tell a condition that fails from one that
// simply does not hold.
class FailingCondition : public Condition {
public:
    bool Check(engine::SceneObject*) override {
        throw ScriptError::Conversion("variable 'x' holds a colour");
    }
};

// Adds nothing to Trigger: a test fires it by calling Execute directly, and the registry test uses
// it as a trigger kind to make by name.
class Manual : public Trigger {};

// Members are built in declaration order, so world has to stay above log and invoker, which are
// both made from it.
struct ComponentsFixture : ::testing::Test {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    engine::LogCapture log{world.log};
    engine::SceneObject& invoker = world.CreateObject("Invoker");
    Journal j;

    // Puts one Note on a new object of the same name, so a run leaves a single entry:
    // MakeActions("first") executed for invoker notes "first<Invoker".
    Actions& MakeActions(const std::string& name) {
        auto& a = world.CreateObject(name).AddComponent<Actions>();
        a.actionsList.Add<Note>(j, name);
        return a;
    }
};

TEST_F(ComponentsFixture, ATriggerRunsItsRunnablesInOrderForTheTarget) {
    auto& first = MakeActions("first");
    auto& second = MakeActions("second");
    auto& gone = MakeActions("gone");
    auto& trigger = world.CreateObject("t").AddComponent<Manual>();
    trigger.actions = {&first, &gone, &second, nullptr};
    // Destroyed only after the list was filled, so the trigger meets an entry that was valid when
    // assigned. It has to pass over this one and the null one and still reach "second".
    world.DestroyImmediate(gone.gameObject());
    trigger.Execute(&invoker);
    EXPECT_EQ(j, (Journal{"first<Invoker", "second<Invoker"}));
}

TEST_F(ComponentsFixture, ConditionsRunTheFirstClauseThatHoldsOrTheDefault) {
    auto& yes = MakeActions("yes");
    auto& also = MakeActions("also");
    auto& otherwise = MakeActions("otherwise");
    auto& branch = world.CreateObject("branch").AddComponent<Conditions>();
    branch.clauses.resize(2);
    branch.clauses[0].conditions.Add<Fixed>(true);
    // One true and one false condition in the same clause: "also" would run if any single
    // condition were enough, so its absence from the journal shows that all of them must hold.
    branch.clauses[0].conditions.Add<Fixed>(false);
    branch.clauses[0].actions = &also;
    branch.clauses[1].conditions.Add<Fixed>(true);
    branch.clauses[1].actions = &yes;
    branch.defaultActions = &otherwise;
    branch.Execute(&invoker);
    EXPECT_EQ(j, (Journal{"yes<Invoker"}));

    j.clear();
    // Clause 1 now holds true and false as well, so no clause is met and the default is the only
    // choice left.
    branch.clauses[1].conditions.Add<Fixed>(false);
    branch.Execute(&invoker);
    EXPECT_EQ(j, (Journal{"otherwise<Invoker"}));
}

TEST_F(ComponentsFixture, AFailingConditionIsLoggedAndRunsNothing) {
    auto& yes = MakeActions("yes");
    auto& branch = world.CreateObject("branch").AddComponent<Conditions>();
    branch.clauses.resize(1);
    branch.clauses[0].conditions.Add<FailingCondition>();
    branch.clauses[0].actions = &yes;
    // The clause and the default share one Note, so an empty journal proves that neither ran.
    // Treating the failure as "does not hold" would have gone on to the default and left an entry.
    branch.defaultActions = &yes;
    branch.Execute(&invoker);
    EXPECT_TRUE(j.empty());
    // The logged text joins the object's name, the clause's index counted from 0 and the error's
    // own text, including the "Conversion error: " prefix that FailingCondition does not write
    // itself.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Conditions on 'branch': clause 0 failed: Conversion error: "
                             "variable 'x' holds a colour"));
}

TEST_F(ComponentsFixture, ActionsIgnoreASecondExecuteWhileRunning) {
    auto& a = world.CreateObject("a").AddComponent<Actions>();
    a.actionsList.Add<WaitFrames>(j, "w", 1);
    a.Execute(&invoker);
    // The action is still in its one-frame wait here. A restart or a queued run would show up as
    // another "w starts" entry in the journal checked below.
    a.Execute(&invoker);
    EXPECT_TRUE(a.IsRunning());
    world.Step(0.1f);
    EXPECT_EQ(j, (Journal{"w starts@0", "w ends@1"}));
    a.Execute(&invoker);
    a.Stop();
    // WaitFrames::Stop only raises a flag, which its loop tests when it resumes, so a frame has to
    // pass before IsRunning is checked.
    world.Step(0.1f);
    EXPECT_FALSE(a.IsRunning());
}

TEST(KindRegistry, MakesRegisteredKindsByClassName) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    KindRegistry& kinds = KindRegistry::Of(world);
    EXPECT_TRUE(kinds.Register<HandBackNothing>("HandBackNothing"));
    EXPECT_TRUE(kinds.Register<FailingCondition>("FailingCondition"));
    EXPECT_TRUE(kinds.Register<Manual>("Manual"));
    EXPECT_FALSE(kinds.Register<HandBackNothing>("HandBackNothing")) << "a second time replaces";
    // Register was called four times, but the repeated name took over the existing entry instead
    // of adding one.
    EXPECT_EQ(kinds.Kinds().size(), 3u);

    auto action = kinds.CreateAction("HandBackNothing");
    ASSERT_NE(action, nullptr);
    EXPECT_NE(dynamic_cast<HandBackNothing*>(action.get()), nullptr);
    EXPECT_NE(kinds.CreateCondition("FailingCondition"), nullptr);
    auto& object = world.CreateObject("o");
    Trigger* trigger = kinds.AddTrigger("Manual", object);
    ASSERT_NE(trigger, nullptr);
    // The trigger is attached to the given object, and the pointer handed back is that same
    // component.
    EXPECT_EQ(object.GetComponent<Manual>(), trigger);

    EXPECT_EQ(kinds.CreateAction("Nope"), nullptr);
    // Finding the name is not enough: the kind must also be of the category asked for, otherwise
    // the result is null, just as for an unknown name.
    EXPECT_EQ(kinds.CreateAction("FailingCondition"), nullptr) << "a condition is no action";
    EXPECT_EQ(kinds.AddTrigger("HandBackNothing", object), nullptr);
    const KindInfo* info = kinds.Find(std::type_index(typeid(Manual)));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "Manual");
    EXPECT_EQ(info->category, KindCategory::Trigger);
}

}  // namespace
}  // namespace breakroom::platform::vscript

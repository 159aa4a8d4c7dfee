/*
 * Checks that content can create the scripting kinds from their class names alone. A fresh world's
 * registry is filled by RegisterScriptingKinds, then asked for each action and condition by name,
 * and its size is compared with the two lists. Last, one action and one trigger are cast to their
 * classes, to show that a name leads to the right type and not just to some object.
 */
#include "game/scripting/ScriptingKinds.h"

#include <gtest/gtest.h>

#include "game/scripting/ActionWaitScalable.h"
#include "game/scripting/IgniterEventReceive.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
using namespace platform::vscript;

TEST(ScriptingKinds, ContentCanNameEveryKindByItsClassName) {
    World world{WorldDesc{.consoleLog = false}};
    KindRegistry& kinds = KindRegistry::Of(world);
    RegisterScriptingKinds(kinds);
    const char* actions[] = {"ActionWaitScalable",
                             "ActionWaitForVariable",
                             "ActionRandomWait",
                             "ActionWaitForNextFrame",
                             "ActionDispatchEvent",
                             "ActionDispatchEventGlobalVariable",
                             "ActionCallMethodOnMainThread",
                             "ActionCall",
                             "ActionSubtractByNumberAndSetResult",
                             "ActionVariableMultiplicationHelper",
                             "ActionSetVariableNumberToOtherVariable"};
    for (const char* name : actions)
        EXPECT_NE(kinds.CreateAction(name), nullptr) << name;
    const char* conditions[] = {"ConditionVariableNumberRemainderisZero",
                                "ConditionVariableCompareRandom", "ConditionCompareChildCount"};
    for (const char* name : conditions)
        EXPECT_NE(kinds.CreateCondition(name), nullptr) << name;
    // The extra 1 is the trigger kind: 11 actions, 3 conditions and 1 trigger make 15. A newly
    // registered kind fails this check until its name is added above.
    EXPECT_EQ(kinds.Kinds().size(), std::size(actions) + std::size(conditions) + 1);

    auto wait = kinds.CreateAction("ActionWaitScalable");
    EXPECT_NE(dynamic_cast<ActionWaitScalable*>(wait.get()), nullptr);
    auto& object = world.CreateObject("o");
    // Unlike an action, which is handed over to the caller, a trigger is added to the object
    // given, so only a plain pointer comes back.
    EXPECT_NE(dynamic_cast<IgniterEventReceive*>(kinds.AddTrigger("IgniterEventReceive", object)),
              nullptr);
}

}  // namespace
}  // namespace breakroom::game

/*
 * Binds the scripting actions, conditions and the event trigger to the strings that content uses
 * for them, by filling the registry passed in. It is one flat run of calls that keeps no state of
 * its own.
 */
#include "game/scripting/ScriptingKinds.h"

#include "game/scripting/ActionCall.h"
#include "game/scripting/ActionCallMethodOnMainThread.h"
#include "game/scripting/ActionDispatchEvent.h"
#include "game/scripting/ActionDispatchEventGlobalVariable.h"
#include "game/scripting/ActionRandomWait.h"
#include "game/scripting/ActionSetVariableNumberToOtherVariable.h"
#include "game/scripting/ActionSubtractByNumberAndSetResult.h"
#include "game/scripting/ActionVariableMultiplicationHelper.h"
#include "game/scripting/ActionWaitForNextFrame.h"
#include "game/scripting/ActionWaitForVariable.h"
#include "game/scripting/ActionWaitScalable.h"
#include "game/scripting/ConditionCompareChildCount.h"
#include "game/scripting/ConditionVariableCompareRandom.h"
#include "game/scripting/ConditionVariableNumberRemainderisZero.h"
#include "game/scripting/IgniterEventReceive.h"

namespace breakroom::game {

// A new scripting kind needs both its include above and a line here; the class alone is not enough
// for this function to offer it to content.
void RegisterScriptingKinds(platform::vscript::KindRegistry& registry) {
    registry.Register<ActionWaitScalable>("ActionWaitScalable");
    registry.Register<ActionWaitForVariable>("ActionWaitForVariable");
    registry.Register<ActionRandomWait>("ActionRandomWait");
    registry.Register<ActionWaitForNextFrame>("ActionWaitForNextFrame");
    registry.Register<ActionDispatchEvent>("ActionDispatchEvent");
    registry.Register<ActionDispatchEventGlobalVariable>("ActionDispatchEventGlobalVariable");
    registry.Register<ActionCallMethodOnMainThread>("ActionCallMethodOnMainThread");
    registry.Register<ActionCall>("ActionCall");
    registry.Register<IgniterEventReceive>("IgniterEventReceive");

    // The strings are separate from the class names in C++: if a class is renamed, its string has
    // to stay as it is, or content that names the kind no longer matches.
    registry.Register<ActionSubtractByNumberAndSetResult>("ActionSubtractByNumberAndSetResult");
    registry.Register<ActionVariableMultiplicationHelper>("ActionVariableMultiplicationHelper");
    registry.Register<ActionSetVariableNumberToOtherVariable>(
        "ActionSetVariableNumberToOtherVariable");
    // The lower-case "is" belongs to the name and has to be kept letter for letter.
    registry.Register<ConditionVariableNumberRemainderisZero>(
        "ConditionVariableNumberRemainderisZero");
    registry.Register<ConditionVariableCompareRandom>("ConditionVariableCompareRandom");
    registry.Register<ConditionCompareChildCount>("ConditionCompareChildCount");
}

}  // namespace breakroom::game

/*
 * Tells the content system which fields each scripting kind has and registers the kinds with a
 * world under the names content uses. The Describe overloads pair text keys with member pointers,
 * and the builder's type argument selects the overload. RegisterScriptingContentKinds then ties
 * each kind to its name. A new kind with fields therefore needs both a Describe overload and a
 * registration line.
 */
#include "game/scripting/ContentKinds.h"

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
#include "game/scripting/EventManager.h"
#include "game/scripting/IgniterEventReceive.h"
#include "platform/content/TypeRegistry.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::EnumBuilder;
using platform::content::TypeBuilder;

// These declarations let the overloads be defined in any order below. Those for FloatReference and
// IntReference are already declared in the header, and ActionCall's is defined ahead of the
// registration function.
void Describe(TypeBuilder<TimedWait>& b);
void Describe(TypeBuilder<ActionWaitScalable>& b);
void Describe(TypeBuilder<ActionWaitForVariable>& b);
void Describe(TypeBuilder<ActionRandomWait>& b);
void Describe(TypeBuilder<ActionDispatchEvent>& b);
void Describe(TypeBuilder<ActionDispatchEventGlobalVariable>& b);
void Describe(TypeBuilder<ActionCallMethodOnMainThread>& b);
void Describe(TypeBuilder<IgniterEventReceive>& b);
void Describe(TypeBuilder<ActionSubtractByNumberAndSetResult>& b);
void Describe(TypeBuilder<ActionVariableMultiplicationHelper>& b);
void Describe(TypeBuilder<ActionSetVariableNumberToOtherVariable>& b);
void Describe(TypeBuilder<ConditionVariableNumberRemainderisZero>& b);
void Describe(TypeBuilder<ConditionVariableCompareRandom>& b);
void Describe(EnumBuilder<ConditionCompareChildCount::Comparison>& b);
void Describe(TypeBuilder<ConditionCompareChildCount>& b);

// The reference types name themselves here, as they are not among the kinds registered below. The
// quoted keys are what content files spell, so a C++ member can be renamed freely while its key
// stays the same.
void Describe(TypeBuilder<FloatReference>& b) {
    b.Name("FloatReference")
        .Field("useConstant", &FloatReference::useConstant)
        .Field("constantValue", &FloatReference::constantValue)
        .Field("variable", &FloatReference::variable);
}

// Uses the same three keys as FloatReference, so whole and fractional tuning numbers are written
// alike in content.
void Describe(TypeBuilder<IntReference>& b) {
    b.Name("IntReference")
        .Field("useConstant", &IntReference::useConstant)
        .Field("constantValue", &IntReference::constantValue)
        .Field("variable", &IntReference::variable);
}

// Shared by the three timed waits, which pull it in through Base<TimedWait>(). ActionRandomWait
// and ActionWaitForVariable set forceStop to false as they start, so a value from content is
// overwritten at that point.
void Describe(TypeBuilder<TimedWait>& b) {
    b.Field("forceStop", &TimedWait::forceStop);
}

// Here the variable is a factor, not a length: a waitTime of 2 with a variable holding 1.5 waits 3
// seconds.
void Describe(TypeBuilder<ActionWaitScalable>& b) {
    b.Base<TimedWait>()
        .Field("variable", &ActionWaitScalable::variable)
        .Field("waitTime", &ActionWaitScalable::waitTime);
}

// The same key as in ActionWaitScalable, but here the variable holds the whole length in seconds.
void Describe(TypeBuilder<ActionWaitForVariable>& b) {
    b.Base<TimedWait>().Field("variable", &ActionWaitForVariable::variable);
}

// Both bounds are plain floats in seconds, not variable references, so content fixes the range
// directly.
void Describe(TypeBuilder<ActionRandomWait>& b) {
    b.Base<TimedWait>()
        .Field("waitTimeMin", &ActionRandomWait::waitTimeMin)
        .Field("waitTimeMax", &ActionRandomWait::waitTimeMax);
}

void Describe(TypeBuilder<ActionDispatchEvent>& b) {
    b.Field("eventName", &ActionDispatchEvent::eventName);
}

// Same key as for ActionDispatchEvent, but the field is a variable reference instead of a plain
// string, so the two kinds take different data under it.
void Describe(TypeBuilder<ActionDispatchEventGlobalVariable>& b) {
    b.Field("eventName", &ActionDispatchEventGlobalVariable::eventName);
}

// Does the same work as ActionCall but under another key: callMethods here, calls there. Changing
// the kind in a content file means changing the key as well.
void Describe(TypeBuilder<ActionCallMethodOnMainThread>& b) {
    b.Field("callMethods", &ActionCallMethodOnMainThread::callMethods);
}

// Takes in the platform's description of Trigger first, then adds its own fields. The kinds
// deriving directly from Action or Condition make no such Base call.
void Describe(TypeBuilder<IgniterEventReceive>& b) {
    b.Base<platform::vscript::Trigger>()
        .Field("eventName", &IgniterEventReceive::eventName)
        .Field("storeInvoker", &IgniterEventReceive::storeInvoker);
}

// The key is spelled numberToSubstract, and content must match that spelling. It is the number
// that value is taken away from.
void Describe(TypeBuilder<ActionSubtractByNumberAndSetResult>& b) {
    b.Field("result", &ActionSubtractByNumberAndSetResult::result)
        .Field("numberToSubstract", &ActionSubtractByNumberAndSetResult::numberToSubstract)
        .Field("value", &ActionSubtractByNumberAndSetResult::value);
}

// Unlike the subtraction, the operands are not rounded: 2.5 times 2 stores 5, whereas the
// subtraction would first turn 2.5 into 2.
void Describe(TypeBuilder<ActionVariableMultiplicationHelper>& b) {
    b.Field("result", &ActionVariableMultiplicationHelper::result)
        .Field("multiplied", &ActionVariableMultiplicationHelper::multiplied)
        .Field("value", &ActionVariableMultiplicationHelper::value);
}

// Content has to set both keys for a copy to take place; with either unset the action still
// returns true and the list goes on.
void Describe(TypeBuilder<ActionSetVariableNumberToOtherVariable>& b) {
    b.Field("sourceVariable", &ActionSetVariableNumberToOtherVariable::sourceVariable)
        .Field("targetVariable", &ActionSetVariableNumberToOtherVariable::targetVariable);
}

// The member's initial denominator is 0, for which the check is false, so content must supply a
// non-zero one for the condition to pass.
void Describe(TypeBuilder<ConditionVariableNumberRemainderisZero>& b) {
    b.Field("variable", &ConditionVariableNumberRemainderisZero::variable)
        .Field("denominator", &ConditionVariableNumberRemainderisZero::denominator);
}

void Describe(TypeBuilder<ActionCall>& b) {
    b.Field("calls", &ActionCall::calls);
}

void Describe(TypeBuilder<ConditionVariableCompareRandom>& b) {
    b.Field("numberProperty", &ConditionVariableCompareRandom::numberProperty);
}

// Content picks a comparison by these names. A new enumerator needs an entry here and a case in
// ConditionCompareChildCount::Check, which otherwise returns false for it.
void Describe(EnumBuilder<ConditionCompareChildCount::Comparison>& b) {
    using C = ConditionCompareChildCount::Comparison;
    b.Value("Equal", C::Equal)
        .Value("EqualInteger", C::EqualInteger)
        .Value("Less", C::Less)
        .Value("LessOrEqual", C::LessOrEqual)
        .Value("Greater", C::Greater)
        .Value("GreaterOrEqual", C::GreaterOrEqual);
}

// In this kind the variable key refers to a scene object whose children are counted, not to a
// script variable as in the other kinds.
void Describe(TypeBuilder<ConditionCompareChildCount>& b) {
    b.Field("comparison", &ConditionCompareChildCount::comparison)
        .Field("variable", &ConditionCompareChildCount::variable)
        .Field("compareTo", &ConditionCompareChildCount::compareTo);
}

// TimedWait is left out because it serves only as a base here. The strings are the names content
// refers to, so changing one breaks files that still use the old name.
void RegisterScriptingContentKinds(platform::engine::World& world) {
    using platform::vscript::RegisterScriptKind;
    // The code-to-code event hub has no fields; scenes place it beside the managers that use it.
    platform::content::TypeRegistry::Of(world).RegisterComponent<EventManager>("EventManager");
    RegisterScriptKind<ActionWaitScalable>(world, "ActionWaitScalable");
    RegisterScriptKind<ActionWaitForVariable>(world, "ActionWaitForVariable");
    RegisterScriptKind<ActionRandomWait>(world, "ActionRandomWait");
    // Has no Describe overload above because the class declares no fields of its own.
    RegisterScriptKind<ActionWaitForNextFrame>(world, "ActionWaitForNextFrame");
    RegisterScriptKind<ActionDispatchEvent>(world, "ActionDispatchEvent");
    RegisterScriptKind<ActionDispatchEventGlobalVariable>(world,
                                                          "ActionDispatchEventGlobalVariable");
    RegisterScriptKind<ActionCallMethodOnMainThread>(world, "ActionCallMethodOnMainThread");
    RegisterScriptKind<ActionCall>(world, "ActionCall");
    RegisterScriptKind<IgniterEventReceive>(world, "IgniterEventReceive");
    RegisterScriptKind<ActionSubtractByNumberAndSetResult>(world,
                                                           "ActionSubtractByNumberAndSetResult");
    RegisterScriptKind<ActionVariableMultiplicationHelper>(world,
                                                           "ActionVariableMultiplicationHelper");
    RegisterScriptKind<ActionSetVariableNumberToOtherVariable>(
        world, "ActionSetVariableNumberToOtherVariable");
    // The registered name keeps the lower-case "is" of the class name.
    RegisterScriptKind<ConditionVariableNumberRemainderisZero>(
        world, "ConditionVariableNumberRemainderisZero");
    RegisterScriptKind<ConditionVariableCompareRandom>(world, "ConditionVariableCompareRandom");
    RegisterScriptKind<ConditionCompareChildCount>(world, "ConditionCompareChildCount");
}

}  // namespace breakroom::game

#pragma once
// Action: one step of an action list. The list calls the instant step first; an action that
// is done returns true and the list goes on at once. One that returns false runs its step
// across frames (Execute), which the list runs to its end before it goes on; see ActionStep
// for what the step's handed-back values mean. Stop() is called on the running action when
// its list is stopped; actions with waits end them at their next check.
//
// `target` is the scene object the list runs for (its invoker; may be null): variable
// references resolve local variables against it. Steps that fail throw ScriptError; the list
// logs it and stops at that action.
//
// Kinds are plain classes with public camelCase fields for content, registered by class name
// in the KindRegistry.

#include "platform/engine/SceneObject.h"
#include "platform/vscript/ActionStep.h"

namespace breakroom::platform::vscript {

class ActionList;

class Action {
public:
    virtual ~Action() = default;

    // True: done, the list goes on with the next action at once. False: run Execute.
    virtual bool InstantExecute(engine::SceneObject* target, ActionList& actions, int index);
    // The step across frames. By default it hands back the jump offset 0 at once.
    virtual ActionStep Execute(engine::SceneObject* target, ActionList& actions, int index);
    virtual void Stop() {}
};

}  // namespace breakroom::platform::vscript

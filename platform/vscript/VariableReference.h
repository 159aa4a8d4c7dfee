#pragma once
// VariableReference: names a global variable (in the world's global variables store) or a
// local variable (on a scene object) and reads or writes its value. A reference is resolved
// against a target, the scene object an action list runs for: a local reference without an
// object of its own means the target's local variables; a global one uses the target's world
// (the current world when resolved without a target).

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/vscript/Value.h"

namespace breakroom::platform::vscript {

class VariableReference {
public:
    enum class Scope : std::uint8_t { Global, Local };

    Scope scope = Scope::Global;
    std::string name;
    // The holder of a local variable; when empty, the target it is resolved against.
    engine::Ref<engine::SceneObject> object;

    static VariableReference Global(std::string name) {
        VariableReference r;
        r.name = std::move(name);
        return r;
    }
    static VariableReference Local(std::string name, engine::SceneObject* holder = nullptr) {
        VariableReference r;
        r.scope = Scope::Local;
        r.name = std::move(name);
        r.object = holder;
        return r;
    }

    // False when no variable is named (a reference left unset in content).
    bool IsSet() const { return !name.empty(); }

    // The value, none when the variable or its holder is absent.
    Value Get(engine::SceneObject* target) const;
    // Writes the value, creating the variable. Throws ScriptError (MissingReference) when a
    // local reference has no object to resolve against, or there is no world.
    void Set(engine::SceneObject* target, Value value) const;

    // The value as a number: a number, or 0 when absent. Throws ScriptError (InvalidCast)
    // naming the variable when it holds another type.
    float GetNumber(engine::SceneObject* target) const;
    // The lenient form (also bools and numeric text); throws ScriptError (Conversion).
    float ConvertNumber(engine::SceneObject* target) const;
    // The bool, false when absent; throws ScriptError (InvalidCast) otherwise.
    bool GetBool(engine::SceneObject* target) const;
    // The colour, clear when absent; throws ScriptError (InvalidCast) otherwise.
    engine::Color GetColor(engine::SceneObject* target) const;

    // "global variable 'speed'", "local variable 'hp' on 'Court/Player'", for messages.
    std::string Describe(const engine::SceneObject* target) const;

private:
    // The stored value, nullptr when absent.
    const Value* Find(engine::SceneObject* target) const;
    engine::SceneObject* Holder(engine::SceneObject* target) const;
};

}  // namespace breakroom::platform::vscript

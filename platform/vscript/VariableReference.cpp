/*
 * Resolves a named variable against a target and reads or writes it in the global or local store.
 * The readers go through Find, whose nullptr stands for an absent variable, holder or world, and
 * turn that into none, 0, false or the clear colour; the typed readers throw when the held type
 * does not fit. Set resolves the same way but throws when there is nowhere to write.
 */
#include "platform/vscript/VariableReference.h"

#include <fmt/format.h>

#include "platform/vscript/GlobalVariables.h"
#include "platform/vscript/LocalVariables.h"
#include "platform/vscript/ScriptError.h"
#include "platform/vscript/ScriptWorld.h"

namespace breakroom::platform::vscript {

// The reference's own object wins over the target. A destroyed one gives null from Get and so
// counts as unset.
engine::SceneObject* VariableReference::Holder(engine::SceneObject* target) const {
    if (engine::SceneObject* o = object.Get())
        return o;
    return target;
}

const Value* VariableReference::Find(engine::SceneObject* target) const {
    if (scope == Scope::Global) {
        engine::World* world = WorldOf(target);
        if (!world)
            return nullptr;
        return GlobalVariables::Of(*world).Find(name);
    }
    engine::SceneObject* holder = Holder(target);
    if (!holder)
        return nullptr;
    // A read only looks for the component, so an object without local variables stays as it is.
    auto* locals = holder->GetComponent<LocalVariables>();
    return locals ? locals->Find(name) : nullptr;
}

// Returns a copy, so a later Set does not change what the caller holds.
Value VariableReference::Get(engine::SceneObject* target) const {
    const Value* v = Find(target);
    return v ? *v : Value();
}

void VariableReference::Set(engine::SceneObject* target, Value value) const {
    if (scope == Scope::Global) {
        engine::World* world = WorldOf(target);
        if (!world)
            throw ScriptError::MissingReference(
                fmt::format("no world to hold global variable '{}'", name));
        GlobalVariables::Of(*world).Set(name, std::move(value));
        return;
    }
    engine::SceneObject* holder = Holder(target);
    // A read falls back to a default here, but a write would be lost silently, so it fails
    // instead.
    if (!holder)
        throw ScriptError::MissingReference(
            fmt::format("local variable '{}' has no object to resolve against", name));
    LocalVariables::On(*holder).Set(name, std::move(value));
}

float VariableReference::GetNumber(engine::SceneObject* target) const {
    const Value* v = Find(target);
    if (!v)
        return 0.0f;
    // A variable that holds none also ends here, as 0, just like an absent one.
    if (auto n = v->CastNumber())
        return *n;
    throw ScriptError::InvalidCast(
        fmt::format("{} holds a {}, a number is needed", Describe(target), ToString(v->type())));
}

float VariableReference::ConvertNumber(engine::SceneObject* target) const {
    const Value* v = Find(target);
    if (!v)
        return 0.0f;
    if (auto n = v->ConvertNumber())
        return *n;
    // Text gets its own message that quotes the content, so that an entry such as "12a" can be
    // recognised in the log.
    if (const std::string* s = v->string())
        throw ScriptError::Conversion(
            fmt::format("{} holds the text \"{}\", which is not a number", Describe(target), *s));
    throw ScriptError::Conversion(fmt::format("{} holds a {}, which cannot be read as a number",
                                              Describe(target), ToString(v->type())));
}

bool VariableReference::GetBool(engine::SceneObject* target) const {
    const Value* v = Find(target);
    if (!v)
        return false;
    if (auto b = v->CastBool())
        return *b;
    throw ScriptError::InvalidCast(
        fmt::format("{} holds a {}, a bool is needed", Describe(target), ToString(v->type())));
}

engine::Color VariableReference::GetColor(engine::SceneObject* target) const {
    const Value* v = Find(target);
    if (!v)
        return engine::Color::Clear();
    if (auto c = v->CastColor())
        return *c;
    throw ScriptError::InvalidCast(
        fmt::format("{} holds a {}, a colour is needed", Describe(target), ToString(v->type())));
}

std::string VariableReference::Describe(const engine::SceneObject* target) const {
    if (scope == Scope::Global)
        return fmt::format("global variable '{}'", name);
    // Makes the same choice as Holder, for a const target, so that the message names the object
    // Find searched.
    const engine::SceneObject* holder = object.Get() ? object.Get() : target;
    if (!holder)
        return fmt::format("local variable '{}'", name);
    return fmt::format("local variable '{}' on '{}'", name, holder->Path());
}

}  // namespace breakroom::platform::vscript

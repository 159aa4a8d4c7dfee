#pragma once
// How the visual-scripting layer's content-facing types read from content files:
//   action lists and condition lists  inline lists [{"kind": "ActionWaitScalable", ...}, ...]
//   variable references              "CurrentLevel" (a global), or
//                                    {"scope": "Local", "name": "hp", "object": "Court/Player"}
//   number, bool and colour properties  a constant (2.5, true, "#FF0000"), or
//                                    {"variable": <variable reference>}
//   Actions and Conditions components, and the runnables of trigger kinds (Base<Trigger>()).
// Include this header wherever a kind declares fields of these types.
//
// Scripting kinds are made by name by both layers; RegisterScriptKind registers one with the
// scripting layer's registry (to be made by name) and with content (to read its fields). The
// scripting layer describes its own kinds here, so content itself knows nothing of it.

#include <string>
#include <type_traits>

#include "platform/content/Codec.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/vscript/Actions.h"
#include "platform/vscript/Conditions.h"
#include "platform/vscript/KindRegistry.h"
#include "platform/vscript/Property.h"
#include "platform/vscript/Trigger.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::platform::vscript {

void Describe(content::TypeBuilder<Conditions::Clause>& b);
void Describe(content::TypeBuilder<Actions>& b);
void Describe(content::TypeBuilder<Conditions>& b);
// The runnables a trigger runs; trigger kinds add it with Base<vscript::Trigger>().
void Describe(content::TypeBuilder<Trigger>& b);
class ActionLogMessage;
class ActionSetObjectActive;
class ConditionVariableCompare;
void Describe(content::TypeBuilder<ActionLogMessage>& b);
void Describe(content::TypeBuilder<ConditionVariableCompare>& b);
void Describe(content::TypeBuilder<ActionSetObjectActive>& b);

}  // namespace breakroom::platform::vscript

namespace breakroom::platform::content {

template <>
struct Codec<vscript::VariableReference> {
    static std::string Expected() {
        return "the name of a global variable, or {\"scope\": \"Local\", \"name\": name, "
               "\"object\": path}";
    }
    static bool Read(const Json& j, vscript::VariableReference& out, ReadContext& ctx);
    static Json Write(const vscript::VariableReference& v, WriteContext& ctx);
};

template <>
struct Codec<vscript::ActionList> {
    static std::string Expected() {
        return "a list of actions, each {\"kind\": the action's class name, ...its fields}";
    }
    static bool Read(const Json& j, vscript::ActionList& out, ReadContext& ctx) {
        return Codec<std::vector<std::unique_ptr<vscript::Action>>>::Read(j, out.actions, ctx);
    }
    static Json Write(const vscript::ActionList& v, WriteContext& ctx) {
        return Codec<std::vector<std::unique_ptr<vscript::Action>>>::Write(v.actions, ctx);
    }
};

template <>
struct Codec<vscript::ConditionList> {
    static std::string Expected() {
        return "a list of conditions, each {\"kind\": the condition's class name, ...its fields}";
    }
    static bool Read(const Json& j, vscript::ConditionList& out, ReadContext& ctx) {
        return Codec<std::vector<std::unique_ptr<vscript::Condition>>>::Read(j, out.conditions,
                                                                             ctx);
    }
    static Json Write(const vscript::ConditionList& v, WriteContext& ctx) {
        return Codec<std::vector<std::unique_ptr<vscript::Condition>>>::Write(v.conditions, ctx);
    }
};

template <typename T>
struct Codec<vscript::Property<T>> {
    static std::string Expected() {
        return Codec<T>::Expected() + ", or {\"variable\": a variable reference}";
    }
    static bool Read(const Json& j, vscript::Property<T>& out, ReadContext& ctx) {
        if (j.is_object()) {
            auto it = j.find("variable");
            if (it == j.end() || j.size() != 1) {
                ctx.Expected(Expected(), j);
                return false;
            }
            PathScope at(ctx.path(), "variable");
            out.source = vscript::Property<T>::Source::Variable;
            return Codec<vscript::VariableReference>::Read(*it, out.variable, ctx);
        }
        out.source = vscript::Property<T>::Source::Constant;
        return Codec<T>::Read(j, out.constant, ctx);
    }
    static Json Write(const vscript::Property<T>& v, WriteContext& ctx) {
        if (v.source == vscript::Property<T>::Source::Variable)
            return {{"variable", Codec<vscript::VariableReference>::Write(v.variable, ctx)}};
        return Codec<T>::Write(v.constant, ctx);
    }
};

}  // namespace breakroom::platform::content

namespace breakroom::platform::vscript {

// Registers the scripting layer's kinds with content: the Actions and Conditions components and
// the general actions (ActionLogMessage, ActionSetObjectActive).
void RegisterVscriptContentKinds(engine::World& world);

// Registers a scripting kind (an action, a condition or a trigger) under its class name with
// the scripting layer and with content.
template <typename T>
void RegisterScriptKind(engine::World& world, const std::string& name) {
    KindRegistry::Of(world).Register<T>(name);
    content::TypeRegistry& kinds = content::TypeRegistry::Of(world);
    if constexpr (std::is_base_of_v<Action, T>) {
        kinds.RegisterKind<Action, T>(name);
    } else if constexpr (std::is_base_of_v<Condition, T>) {
        kinds.RegisterKind<Condition, T>(name);
    } else {
        kinds.RegisterComponent<T>(name);
    }
}

}  // namespace breakroom::platform::vscript

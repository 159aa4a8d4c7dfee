/*
 * Connects the scripting types with content files. The Describe overloads bind the names content
 * may use to C++ members and operations, and RegisterVscriptContentKinds enters the concrete kinds
 * in the world's registries. A variable reference has a hand-written codec instead, because it can
 * be a bare string or an object; its Read and Write must agree on which parts may be left out.
 */
#include "platform/vscript/ContentKinds.h"

#include "platform/vscript/ConditionVariableCompare.h"
#include "platform/vscript/GeneralActions.h"

namespace breakroom::platform::vscript {

void Describe(content::TypeBuilder<Conditions::Clause>& b) {
    b.Name("Clause")
        .Field("conditions", &Conditions::Clause::conditions)
        .Field("actions", &Conditions::Clause::actions);
}

void Describe(content::TypeBuilder<Actions>& b) {
    b.Field("actionsList", &Actions::actionsList)
        // From a wired event the list runs for its own object.
        .Operation("Execute", [](Actions& a) { a.Execute(&a.gameObject()); })
        .Operation("Stop", &Actions::Stop);
}

// The Execute operation passes on no target, so the component's own object is the one the clauses
// are tested against.
void Describe(content::TypeBuilder<Conditions>& b) {
    b.Field("clauses", &Conditions::clauses)
        .Field("defaultActions", &Conditions::defaultActions)
        .Operation("Execute", [](Conditions& c) { c.Execute(&c.gameObject()); });
}

void Describe(content::TypeBuilder<ActionLogMessage>& b) {
    b.Field("message", &ActionLogMessage::message);
}

void Describe(content::TypeBuilder<ActionSetObjectActive>& b) {
    b.Field("object", &ActionSetObjectActive::object)
        .Field("active", &ActionSetObjectActive::active);
}

void Describe(content::EnumBuilder<ConditionVariableCompare::Comparison>& b) {
    using C = ConditionVariableCompare::Comparison;
    b.Value("Equal", C::Equal)
        .Value("NotEqual", C::NotEqual)
        .Value("Greater", C::Greater)
        .Value("GreaterOrEqual", C::GreaterOrEqual)
        .Value("Less", C::Less)
        .Value("LessOrEqual", C::LessOrEqual);
}

void Describe(content::TypeBuilder<ConditionVariableCompare>& b) {
    b.Field("variable", &ConditionVariableCompare::variable)
        .Field("comparison", &ConditionVariableCompare::comparison)
        .Field("value", &ConditionVariableCompare::value);
}

void Describe(content::TypeBuilder<Trigger>& b) {
    b.Field("actions", &Trigger::actions).Operation("Execute", [](Trigger& t) {
        t.Execute(&t.gameObject());
    });
}

}  // namespace breakroom::platform::vscript

namespace breakroom::platform::content {

using vscript::VariableReference;

// Accepts either form and assigns out only on success. For example, {"scope": "Local", "name":
// "hp"} gives a Local reference named hp whose object keeps its default.
bool Codec<VariableReference>::Read(const Json& j, VariableReference& out, ReadContext& ctx) {
    if (j.is_string()) {
        out = VariableReference::Global(j.get<std::string>());
        return true;
    }
    if (!j.is_object()) {
        ctx.Expected(Expected(), j);
        return false;
    }
    static const std::vector<std::string> kMembers = {"scope", "name", "object"};
    bool ok = true;
    // Collects the members apart from out, so one bad member leaves the caller's value as it was.
    VariableReference r;
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathScope at(ctx.path(), it.key());
        if (it.key() == "scope") {
            // A value that is not a string equals neither name, so it ends in the error branch
            // too.
            if (*it == "Global") {
                r.scope = VariableReference::Scope::Global;
            } else if (*it == "Local") {
                r.scope = VariableReference::Scope::Local;
            } else {
                ctx.Expected("\"Global\" or \"Local\"", *it);
                ok = false;
            }
        } else if (it.key() == "name") {
            // Read stands before ok in the && so that it still runs, and reports, after an earlier
            // member has failed.
            ok = Codec<std::string>::Read(*it, r.name, ctx) && ok;
        } else if (it.key() == "object") {
            ok = Codec<engine::Ref<engine::SceneObject>>::Read(*it, r.object, ctx) && ok;
        } else {
            ctx.Error(fmt::format("a variable reference has no member \"{}\"{}", it.key(),
                                  DidYouMean(it.key(), kMembers)));
            ok = false;
        }
    }
    if (ok)
        out = std::move(r);
    return ok;
}

Json Codec<VariableReference>::Write(const VariableReference& v, WriteContext& ctx) {
    Json objectPath = Codec<engine::Ref<engine::SceneObject>>::Write(v.object, ctx);
    // The short form fits only when the name says everything: a global "level" without an object
    // is written as just "level".
    if (v.scope == VariableReference::Scope::Global && objectPath.is_null())
        return v.name;
    Json out = Json::object();
    // A global that has an object is written without its scope, so reading it back relies on the
    // default scope of VariableReference being Global.
    if (v.scope == VariableReference::Scope::Local)
        out["scope"] = "Local";
    out["name"] = v.name;
    if (!objectPath.is_null())
        out["object"] = std::move(objectPath);
    return out;
}

}  // namespace breakroom::platform::content

namespace breakroom::platform::vscript {

void RegisterVscriptContentKinds(engine::World& world) {
    content::TypeRegistry& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterComponent<Actions>("Actions");
    kinds.RegisterComponent<Conditions>("Conditions");
    // RegisterScriptKind also enters these in the KindRegistry, which makes them by name; the two
    // components above are registered here with content only.
    RegisterScriptKind<ActionLogMessage>(world, "ActionLogMessage");
    RegisterScriptKind<ActionSetObjectActive>(world, "ActionSetObjectActive");
    RegisterScriptKind<ConditionVariableCompare>(world, "ConditionVariableCompare");
}

}  // namespace breakroom::platform::vscript

// Wired calls: {"object": path, "component": kind, "operation": name, "argument": value}.

#include "platform/content/Codec.h"

#include <algorithm>

#include "platform/content/TypeBuilder.h"

namespace breakroom::platform::content::codec {

namespace {

// Describes the operations of the scene object itself, as opposed to those of its components. The
// descriptor is built on first use and lives until the program ends, so plans and calls may keep
// pointers to its operations.
const TypeDescriptor& ObjectOperations() {
    static const TypeDescriptor d = [] {
        TypeDescriptor out;
        TypeBuilder<engine::SceneObject> b(out);
        b.Operation("SetActive", &engine::SceneObject::SetActive);
        return out;
    }();
    return d;
}

// The cast is unchecked, so this may only be paired with a target that is a SceneObject, which
// ReadWiredCall ensures by setting both together.
void* ObjectSelf(engine::Object& o) {
    return static_cast<engine::SceneObject*>(&o);
}

// Where a call goes: the component (by kind) on the target object, or the object itself.
struct CallTarget {
    const KindEntry* kind = nullptr;         // null: the object's own operation
    engine::Component* component = nullptr;  // when building
    // Set by whichever finder succeeds. It is borrowed from a descriptor and not owned here.
    const OperationInfo* operation = nullptr;
};

// Unknown members are errors, but the rest of the call is still read (so that all its errors
// are reported). False when there was one.
bool CheckCallMembers(const Json& entry, ReadContext& ctx) {
    static const std::vector<std::string> kMembers = {"object", "component", "operation",
                                                      "argument"};
    bool ok = true;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (std::find(kMembers.begin(), kMembers.end(), it.key()) == kMembers.end()) {
            PathScope at(ctx.path(), it.key());
            ctx.Error(fmt::format("a call has no member \"{}\"{}", it.key(),
                                  DidYouMean(it.key(), kMembers)));
            ok = false;
        }
    }
    return ok;
}

// The object the call names, by its path in the file.
bool ReadCallObject(const Json& path, ReadContext& ctx, ObjectTarget& target, WiredCallPlan& plan) {
    PathScope at(ctx.path(), "object");
    bool isNull = false;
    // The string test comes first because ReadObjectPath accepts null, and a call cannot do
    // without an object. Only the case that never reached ReadObjectPath needs its own error.
    if (!path.is_string() ||
        !ReadObjectPath(path, ctx, "the path of an object in this file", isNull, target)) {
        if (!path.is_string())
            ctx.Expected("the path of an object in this file", path);
        return false;
    }
    // The path is kept as it was written, so WriteWiredCall can still give it back when the target
    // no longer yields one.
    plan.targetPath = path.get<std::string>();
    return true;
}

// A call that names its component: that kind must be on the object and have the operation.
bool FindNamedComponentCall(const Json& component, const std::string& opName,
                            const ObjectTarget& target, ReadContext& ctx, const WiredCallPlan& plan,
                            CallTarget& call) {
    // The two branches differ in type, so the result is a temporary string that the const
    // reference keeps alive. A component that is not a string is refused before the name is used.
    const auto& name = component.is_string() ? component.get_ref<const std::string&>() : "";
    {
        PathScope at(ctx.path(), "component");
        if (!component.is_string()) {
            ctx.Expected("the name of a component kind", component);
            return false;
        }
        call.kind = ctx.registry().FindComponent(name);
        if (!call.kind) {
            auto names = ctx.registry().ComponentNames();
            ctx.Error(
                fmt::format("unknown component kind \"{}\"{}", name, DidYouMean(name, names)));
            return false;
        }
        bool present = false;
        // Validation knows only the kinds on the object, while building has the live components.
        // Both compare exact types, so a derived kind does not stand in for the named one.
        if (ctx.validating()) {
            for (const KindEntry* k : target.componentKinds)
                present = present || k->type == call.kind->type;
        } else {
            call.component = FindComponentOfKind(*target.live, *call.kind);
            present = call.component != nullptr;
        }
        if (!present) {
            ctx.Error(
                fmt::format("the object at \"{}\" has no {} component", plan.targetPath, name));
            return false;
        }
    }
    // Only the named kind is searched, with no fallback to other components or to the object. The
    // "component" scope has ended, so an error is reported under "operation" instead.
    call.operation = call.kind->descriptor->FindOperation(opName);
    if (!call.operation) {
        PathScope at(ctx.path(), "operation");
        auto names = call.kind->descriptor->OperationNames();
        ctx.Error(
            fmt::format("{} has no operation \"{}\"{}", name, opName, DidYouMean(opName, names)));
        return false;
    }
    return true;
}

// A call without a component: the first component, in order, whose kind has the operation;
// else the object's own.
bool FindFirstOperationCall(const std::string& opName, const ObjectTarget& target, ReadContext& ctx,
                            const WiredCallPlan& plan, CallTarget& call) {
    // Collects the names of operations that were passed over, only to suggest a close one in the
    // error. The building branch adds none from components.
    std::vector<std::string> known;
    if (ctx.validating()) {
        for (const KindEntry* k : target.componentKinds) {
            if (const OperationInfo* op = k->descriptor->FindOperation(opName)) {
                call.kind = k;
                call.operation = op;
                break;
            }
            for (auto& n : k->descriptor->OperationNames())
                known.push_back(std::move(n));
        }
    } else {
        // Goes by component order like the validating branch. If the second and third components
        // both have the operation, the second gets the call.
        for (const auto& c : target.live->components()) {
            if (!c->IsAlive())
                continue;
            // A component whose class is not registered has no described operations and cannot be
            // reached by a call.
            const KindEntry* k = ctx.registry().FindByType(typeid(*c));
            if (!k)
                continue;
            if (const OperationInfo* op = k->descriptor->FindOperation(opName)) {
                call.kind = k;
                call.component = c.get();
                call.operation = op;
                break;
            }
        }
    }
    // The object's own operations come last, so a component with an operation called SetActive
    // hides the object's. The kind stays null here, which later tells ReadWiredCall to aim at the
    // object.
    if (!call.operation)
        call.operation = ObjectOperations().FindOperation(opName);
    if (!call.operation) {
        for (auto& n : ObjectOperations().OperationNames())
            known.push_back(std::move(n));
        PathScope at(ctx.path(), "operation");
        ctx.Error(
            fmt::format("neither the object at \"{}\" nor its components have an "
                        "operation \"{}\"{}",
                        plan.targetPath, opName, DidYouMean(opName, known)));
        return false;
    }
    return true;
}

// The argument: the fixed one the call gives, else the event's own when the types match.
bool ReadCallArgument(const Json& entry, const std::string& opName, const CallTarget& call,
                      const std::type_info* eventArgument, ReadContext& ctx, WiredCallPlan& plan) {
    // An operation without an argument refuses a given one. Otherwise a given argument wins, then
    // the event's own if it fits, and with neither the call is an error.
    const ArgumentType* arg = call.operation->argument();
    auto argIt = entry.find("argument");
    if (!arg) {
        if (argIt != entry.end()) {
            PathScope at(ctx.path(), "argument");
            ctx.Error(fmt::format("the operation \"{}\" takes no argument", opName));
            return false;
        }
    } else if (argIt != entry.end()) {
        PathScope at(ctx.path(), "argument");
        // The value is read even while validating, so that a wrong one is reported; a null result
        // means that it failed.
        std::shared_ptr<void> value = arg->Read(*argIt, ctx);
        if (!value)
            return false;
        // Keeps the JSON text beside the value, because writing has no way back from the untyped
        // value. An argument of true is stored as the text true and parsed again by
        // WriteWiredCall.
        plan.argumentText = argIt->dump();
        if (!ctx.validating())
            plan.fixedArgument = std::move(value);
    } else if (eventArgument && std::type_index(*eventArgument) == arg->Type()) {
        plan.passEventArgument = true;
    } else {
        ctx.Error(fmt::format("the operation \"{}\" takes {}; give it with \"argument\"", opName,
                              arg->Expected()));
        return false;
    }
    return true;
}

}  // namespace

// Resolves one call in steps that build on each other: object, then operation, then argument. The
// first of these to fail ends the read, and plan may then be partly filled, so callers must drop
// it on false.
bool ReadWiredCall(const Json& entry, ReadContext& ctx, const std::type_info* eventArgument,
                   WiredCallPlan& plan) {
    constexpr std::string_view kExpected = "a call {\"object\": path, \"operation\": name}";
    if (!entry.is_object()) {
        ctx.Expected(kExpected, entry);
        return false;
    }
    // Held back until the end, so a call with a misspelt member still has its other parts checked
    // but is refused all the same.
    const bool ok = CheckCallMembers(entry, ctx);
    auto objectIt = entry.find("object");
    auto operationIt = entry.find("operation");
    // If both are missing, only "object" is named in the error.
    if (objectIt == entry.end() || operationIt == entry.end()) {
        ctx.Error(fmt::format("a call needs {}",
                              objectIt == entry.end() ? "its \"object\"" : "its \"operation\""));
        return false;
    }
    ObjectTarget target;
    if (!ReadCallObject(*objectIt, ctx, target, plan))
        return false;
    if (!operationIt->is_string()) {
        PathScope at(ctx.path(), "operation");
        ctx.Expected("the name of an operation", *operationIt);
        return false;
    }
    const auto& opName = operationIt->get_ref<const std::string&>();

    CallTarget call;
    auto compIt = entry.find("component");
    const bool found = compIt != entry.end()
                           ? FindNamedComponentCall(*compIt, opName, target, ctx, plan, call)
                           : FindFirstOperationCall(opName, target, ctx, plan, call);
    if (!found || !ReadCallArgument(entry, opName, call, eventArgument, ctx, plan))
        return false;

    plan.operation = call.operation;
    // While validating, the target stays unset, so the event codec has nothing to add.
    if (!ctx.validating()) {
        // Target and self have to be chosen together: each self function casts the object it is
        // given to one particular type.
        if (call.kind) {
            plan.target = call.component;
            plan.self = call.kind->selfFromObject;
        } else {
            plan.target = target.live;
            plan.self = &ObjectSelf;
        }
    }
    return ok;
}

// Writes a call in the shortest form that reads back to the same component. The target may be
// null, in which case the stored path is used.
Json WriteWiredCall(const engine::Object* target, std::string_view storedPath,
                    std::string_view operation, std::string_view argument, WriteContext& ctx) {
    Json out = Json::object();
    const auto* component = dynamic_cast<const engine::Component*>(target);
    // A component is named by the path of the object that carries it; otherwise the target may be
    // the object itself.
    const engine::SceneObject* object =
        component ? &component->gameObject() : dynamic_cast<const engine::SceneObject*>(target);
    std::optional<std::string> path;
    if (object && ctx.pathOf)
        path = ctx.pathOf(*object);
    // The stored path also serves when the context has no path for the object, so the call keeps
    // its destination in the file.
    out["object"] = path ? *path : std::string(storedPath);
    if (component) {
        // The kind is written only when the call would otherwise reach another component.
        const engine::Component* first = nullptr;
        // Repeats the search of FindFirstOperationCall, with the same order and the same tests,
        // and must change together with it. If the first two components both have the operation, a
        // call to the second needs "component" and a call to the first does not.
        for (const auto& c : object->components()) {
            const KindEntry* k = ctx.registry().FindByType(typeid(*c));
            if (c->IsAlive() && k && k->descriptor->FindOperation(operation)) {
                first = c.get();
                break;
            }
        }
        if (first != component) {
            if (const KindEntry* k = ctx.registry().FindByType(typeid(*component)))
                out["component"] = k->name;
        }
    }
    out["operation"] = operation;
    // Empty text means that the call has no fixed argument, so the member is left out. The last
    // parameter tells the parser not to throw on malformed text.
    if (!argument.empty())
        out["argument"] = Json::parse(argument, nullptr, false);
    return out;
}

}  // namespace breakroom::platform::content::codec

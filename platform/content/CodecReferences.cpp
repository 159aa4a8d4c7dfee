// References by path: to objects of the same file and to their components.

#include "platform/content/Codec.h"

#include <algorithm>

namespace breakroom::platform::content::codec {

// Null succeeds with isNull set and leaves target untouched, so callers must look at isNull before
// they use target. An empty string is refused like a wrong type.
bool ReadObjectPath(const Json& j, ReadContext& ctx, std::string_view expected, bool& isNull,
                    ObjectTarget& target) {
    isNull = false;
    if (j.is_null()) {
        isNull = true;
        return true;
    }
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
        ctx.Expected(expected, j);
        return false;
    }
    return ctx.FindObject(j.get_ref<const std::string&>(), target);
}

Json WriteObjectPath(const engine::SceneObject* object, WriteContext& ctx) {
    if (!object)
        return nullptr;
    // An object without a path in this context cannot be named in the file, so it ends as null
    // with a warning.
    if (ctx.pathOf) {
        if (auto path = ctx.pathOf(*object))
            return *path;
    }
    ctx.Warning(fmt::format("a reference to \"{}\", outside what is written, is written as null",
                            object->Path()));
    return nullptr;
}

// Fills the request from null, a bare path, or an object with "object" and an optional
// "component". With a bare path the kind stays null, which leaves the caller to choose a component
// by its field's type.
bool ReadComponentRef(const Json& j, ReadContext& ctx, std::string_view expected,
                      ComponentRefRequest& request) {
    if (j.is_null()) {
        request.isNull = true;
        return true;
    }
    if (j.is_string()) {
        bool isNull = false;
        return ReadObjectPath(j, ctx, expected, isNull, request.target);
    }
    if (!j.is_object()) {
        ctx.Expected(expected, j);
        return false;
    }
    static const std::vector<std::string> kMembers = {"object", "component"};
    // An unknown member only marks the result as failed, so errors in "object" and "component" can
    // still be reported in the same pass.
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "object" && it.key() != "component") {
            PathScope at(ctx.path(), it.key());
            ctx.Error(fmt::format("a component reference has no member \"{}\"{}", it.key(),
                                  DidYouMean(it.key(), kMembers)));
            ok = false;
        }
    }
    auto objectIt = j.find("object");
    if (objectIt == j.end()) {
        ctx.Error("a component reference needs its \"object\"");
        return false;
    }
    {
        PathScope at(ctx.path(), "object");
        bool isNull = false;
        // ReadObjectPath would accept null, but here it would leave a kind without an object. It
        // is therefore caught first and gets its own error; a null reference is written as null in
        // place of the whole object.
        if (objectIt->is_null() ||
            !ReadObjectPath(*objectIt, ctx, "the path of an object in this file", isNull,
                            request.target)) {
            if (objectIt->is_null())
                ctx.Expected("the path of an object in this file", *objectIt);
            return false;
        }
    }
    if (auto compIt = j.find("component"); compIt != j.end()) {
        PathScope at(ctx.path(), "component");
        if (!compIt->is_string()) {
            ctx.Expected("the name of a component kind", *compIt);
            return false;
        }
        const auto& name = compIt->get_ref<const std::string&>();
        request.kind = ctx.registry().FindComponent(name);
        if (!request.kind) {
            auto names = ctx.registry().ComponentNames();
            ctx.Error(
                fmt::format("unknown component kind \"{}\"{}", name, DidYouMean(name, names)));
            return false;
        }
    }
    return ok;
}

// The path alone is enough when the component is the first of the field's type, because reading a
// bare path picks that one. Otherwise the kind goes with it, as in {"object": "Court/Player",
// "component": kind}.
Json WriteComponentRef(const engine::Component* component, bool firstOfFieldType,
                       WriteContext& ctx) {
    if (!component)
        return nullptr;
    Json path = WriteObjectPath(&component->gameObject(), ctx);
    if (path.is_null() || firstOfFieldType)
        return path;
    // typeid of the dereferenced pointer gives the component's actual class, not the base
    // Component.
    const KindEntry* kind = ctx.registry().FindByType(typeid(*component));
    if (!kind) {
        ctx.Warning(
            fmt::format("a reference to an unregistered {} on \"{}\" is written as the "
                        "object's first component of the field's type",
                        ShortTypeName(typeid(*component)), component->gameObject().Path()));
        return path;
    }
    // The JSON library turns a list of pairs that start with strings into an object, not an array.
    return {{"object", std::move(path)}, {"component", kind->name}};
}

engine::Component* FindComponentOfKind(const engine::SceneObject& object, const KindEntry& kind) {
    for (const auto& c : object.components()) {
        // The type must match exactly, so a component of a derived kind is not taken for its base.
        // Of several matches the first living one wins.
        if (c->IsAlive() && std::type_index(typeid(*c)) == kind.type)
            return c.get();
    }
    return nullptr;
}

}  // namespace breakroom::platform::content::codec

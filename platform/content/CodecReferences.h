/*
 * Converts references between live engine pointers and names in a file: objects and components go
 * by path, resources by name. The component codec gets a request from ReadComponentRef and then
 * resolves it, against the list of component kinds when validating and against the live object
 * when building. The codec for any object picks the asset or the component codec by the shape of
 * the JSON. A component or resource that cannot be found while building gives a warning and an
 * empty reference, and the read still succeeds.
 */
#pragma once
// Codecs of references: to objects and components by path in the file, to resources by name.

#include "platform/content/CodecValues.h"

namespace breakroom::platform::content {

template <>
struct Codec<engine::Ref<engine::SceneObject>> {
    static std::string Expected() {
        return "the path of an object in this file (\"Court/Player\"), or null";
    }
    static bool Read(const Json& j, engine::Ref<engine::SceneObject>& out, ReadContext& ctx) {
        bool isNull = false;
        ObjectTarget target;
        if (!codec::ReadObjectPath(j, ctx, Expected(), isNull, target))
            return false;
        // The live pointer is used only when building; validation stops at finding the path. Null
        // clears the reference.
        if (!ctx.validating())
            out = isNull ? nullptr : target.live;
        return true;
    }
    static Json Write(const engine::Ref<engine::SceneObject>& v, WriteContext& ctx) {
        return codec::WriteObjectPath(v.Get(), ctx);
    }
};

template <typename T>
requires std::is_base_of_v<engine::Component, T>
struct Codec<engine::Ref<T>> {
    static std::string Expected() {
        return "the path of an object with the component, or {\"object\": path, \"component\": "
               "kind}, or null";
    }
    static bool Read(const Json& j, engine::Ref<T>& out, ReadContext& ctx) {
        codec::ComponentRefRequest request;
        if (!codec::ReadComponentRef(j, ctx, Expected(), request))
            return false;
        if (request.isNull) {
            out.Reset();
            return true;
        }
        const std::string want = ctx.registry().DisplayName(typeid(T));
        // The named kind has to be a T or derive from it. Without this check the cast below would
        // turn the mistake into a mere empty reference.
        if (request.kind && !request.kind->template IsA<T>()) {
            ctx.Error(fmt::format("a {} component is not a {}", request.kind->name, want));
            return false;
        }
        if (ctx.validating()) {
            for (const KindEntry* k : request.target.componentKinds) {
                // Follows the rules used for building: a named kind must match exactly, as in
                // FindComponentOfKind, while a bare path accepts any kind that is a T.
                if (request.kind ? k->type == request.kind->type : k->template IsA<T>())
                    return true;
            }
            ctx.Error(fmt::format(
                "the object at \"{}\" has no {} component",
                j.is_string() ? j.template get<std::string>() : j.value("object", std::string()),
                request.kind ? request.kind->name : want));
            return false;
        }
        if (request.kind) {
            // The lookup returns a plain Component pointer, so it has to be cast to T; a null
            // result stays null.
            out = dynamic_cast<T*>(codec::FindComponentOfKind(*request.target.live, *request.kind));
        } else {
            out = request.target.live->template GetComponent<T>();
        }
        if (!out)
            ctx.Warning(fmt::format("no {} component found; the reference is left empty", want));
        return true;
    }
    static Json Write(const engine::Ref<T>& v, WriteContext& ctx) {
        const T* c = v.Get();
        // Compares with what GetComponent would return for a bare path. If an object has two
        // components that are both a T, a reference to the first is written as the path alone and
        // one to the second also asks for its kind.
        bool first = c && c->gameObject().template GetComponent<T>() == c;
        return codec::WriteComponentRef(c, first, ctx);
    }
};

template <typename T>
requires std::is_base_of_v<engine::Resource, T>
struct Codec<engine::Ref<T>> {
    static std::string Expected() {
        return fmt::format("the name of a {} resource, or null", ShortTypeName(typeid(T)));
    }
    static bool Read(const Json& j, engine::Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        const auto& name = j.get_ref<const std::string&>();
        if (ctx.validating()) {
            std::string why;
            // Zero means the name is refused, with the reason in why. One accepts it and notes the
            // use, if the context collects uses, together with a function for checking this
            // resource type. Another result is accepted without a note.
            int known = codec::ResourceKnown<T>(ctx, name, why);
            if (known == 0) {
                ctx.Error(std::move(why));
                return false;
            }
            if (known == 1 && ctx.uses) {
                ctx.uses->push_back(
                    {name, ctx.registry().DisplayName(typeid(T)), &codec::ResourceExistsIn<T>});
            }
            return true;
        }
        // Only building loads the resource; validation has returned above without touching out.
        out = ctx.world().resources.template Load<T>(name);
        if (!out) {
            ctx.Warning(fmt::format("no {} named \"{}\"; the reference is left empty",
                                    ctx.registry().DisplayName(typeid(T)), name));
        }
        return true;
    }
    static Json Write(const engine::Ref<T>& v, WriteContext&) {
        if (const T* r = v.Get())
            return r->name();
        return nullptr;
    }
};

// A reference to either a component (as Ref<Component>: a path, or {"object": path,
// "component": kind}) or a data asset by name ({"asset": name}), or null: for fields that
// name any object a tool works on.
template <>
struct Codec<engine::Ref<engine::Object>> {
    static std::string Expected() {
        return "{\"object\": path, \"component\": kind} for a component, {\"asset\": name} "
               "for a data asset, or null";
    }
    static bool Read(const Json& j, engine::Ref<engine::Object>& out, ReadContext& ctx) {
        // The presence of "asset" alone decides the form, and it must then be the only member, so
        // an asset cannot be mixed with a path or a kind.
        if (j.is_object() && j.contains("asset")) {
            if (j.size() != 1) {
                ctx.Expected(Expected(), j);
                return false;
            }
            PathScope at(ctx.path(), "asset");
            engine::Ref<engine::DataAsset> asset;
            // Reads into a typed local reference, so the data asset codec does the checks, and the
            // result is then widened to Object.
            if (!Codec<engine::Ref<engine::DataAsset>>::Read(j["asset"], asset, ctx))
                return false;
            out = engine::Ref<engine::Object>(asset.Get());
            return true;
        }
        // The remaining forms, null among them, go to the component codec. As the field type is
        // Component itself, a bare path means the first component of the object, whatever its
        // kind.
        engine::Ref<engine::Component> component;
        if (!Codec<engine::Ref<engine::Component>>::Read(j, component, ctx))
            return false;
        out = engine::Ref<engine::Object>(component.Get());
        return true;
    }
    static Json Write(const engine::Ref<engine::Object>& v, WriteContext& ctx) {
        engine::Object* o = v.Get();
        // A cast of a null pointer gives null, so an empty reference passes both tests and ends as
        // null, as does an object that is neither an asset nor a component.
        if (auto* asset = dynamic_cast<engine::DataAsset*>(o))
            return Json{{"asset", asset->name()}};
        // Passing false makes the kind of a registered component appear even for the first one,
        // since a path alone would say nothing about which component is meant.
        if (auto* component = dynamic_cast<engine::Component*>(o))
            return codec::WriteComponentRef(component, false, ctx);
        return nullptr;
    }
};

}  // namespace breakroom::platform::content

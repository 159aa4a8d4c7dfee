/*
 * Builds content JSON from live objects by comparing them with defaults and writing what differs.
 * A WriteContext goes through the whole of one write and carries the registry of kinds and the
 * pathOf function that turns an object into a path, so the scene and template writers set pathOf
 * before they write the first object. Objects are written recursively; the defaults come from
 * fixed values for plain objects, from the template's root for instances, and from the kind's
 * prototype for the fields of components and data assets.
 */
#include "platform/content/ContentWriter.h"

#include <fmt/format.h>

#include "platform/content/Codec.h"
#include "platform/content/Document.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TemplateInstances.h"

namespace breakroom::platform::content {

namespace {

// Compares the written forms and not the values themselves, so two values that the codec writes
// alike count as unchanged and T needs no comparison of its own.
template <typename T>
void WriteIfChanged(Json& out, const char* key, const T& value, const T& defaults,
                    WriteContext& ctx) {
    Json v = Codec<T>::Write(value, ctx);
    if (!SameDocument(v, Codec<T>::Write(defaults, ctx)))
        out[key] = std::move(v);
}

Json WriteComponents(const engine::SceneObject& object, WriteContext& ctx) {
    Json list = Json::array();
    for (const auto& c : object.components()) {
        if (!c->IsAlive())
            continue;
        const KindEntry* kind = ctx.registry().FindByType(typeid(*c));
        if (!kind || kind->role != KindRole::Component) {
            // Only this component is dropped, with a warning; the rest of the object is still
            // written.
            ctx.Warning(fmt::format("a {} on \"{}\" is of no registered kind; it is not written",
                                    ShortTypeName(typeid(*c)), object.Path()));
            continue;
        }
        Json entry = {{"kind", kind->name}};
        if (!c->enabled())
            entry["enabled"] = false;
        Json fields = Json::object();
        engine::Component* self = c.get();
        // The prototype goes in beside the live component as the source of the defaults, and both
        // pass through the kind's self so that the descriptor gets the same sort of pointer for
        // each.
        kind->descriptor->WriteFields(
            kind->self(self), kind->self(const_cast<void*>(kind->Prototype())), ctx, fields);
        if (!fields.empty())
            entry["fields"] = std::move(fields);
        list.push_back(std::move(entry));
    }
    return list;
}

// Writes an instance as a reference with its overrides and other objects in full. expandTemplate
// is true only for the root given to WriteTemplate, which would otherwise come out as a mere
// reference if it is an instance; children get false, so instances below it stay references.
Json WriteObject(const engine::SceneObject& object, WriteContext& ctx, bool expandTemplate) {
    Json out = Json::object();
    const engine::Transform& t = object.transform();
    const engine::Vec3 zero{}, one = engine::Vec3::One();
    const engine::Quat identity{};

    const Document* tmpl =
        expandTemplate ? nullptr : TemplateInstances::Of(ctx.world()).TemplateOf(object);
    if (tmpl && !tmpl->roots.empty()) {
        // The template's root gives the defaults here: if it stands at (1, 0, 0), an instance at
        // (1, 0, 0) writes no position, while one moved to (0, 0, 0) has to write it.
        const int rootIndex = tmpl->roots.front();
        const DocObject& root = tmpl->objects[static_cast<std::size_t>(rootIndex)];
        if (object.name() != tmpl->NameOf(rootIndex))
            out["name"] = object.name();
        out["template"] = tmpl->name;
        if (object.activeSelf() != root.active.value_or(true))
            out["active"] = object.activeSelf();
        if (!root.ui)
            WriteIfChanged(out, "position", t.localPosition(), root.position.value_or(zero), ctx);
        WriteIfChanged(out, "rotation", t.localRotation(), root.rotation.value_or(identity), ctx);
        WriteIfChanged(out, "scale", t.localScale(), root.scale.value_or(one), ctx);
        // Components and children are left out on purpose: the reader refuses them on an object
        // with "template".
        return out;
    }

    out["name"] = object.name();
    if (object.tag() != "Untagged")
        out["tag"] = object.tag();
    if (object.layer() != 0)
        out["layer"] = object.layer();
    if (!object.activeSelf())
        out["active"] = false;
    if (const engine::RectTransform* r = object.rectTransform()) {
        Json rect = Json::object();
        WriteIfChanged(rect, "anchoredPosition", r->anchoredPosition(), engine::Vec2{}, ctx);
        WriteIfChanged(rect, "sizeDelta", r->sizeDelta(), engine::Vec2{100, 100}, ctx);
        WriteIfChanged(rect, "pivot", r->pivot(), engine::Vec2{0.5f, 0.5f}, ctx);
        WriteIfChanged(rect, "anchorMin", r->anchorMin(), engine::Vec2{0.5f, 0.5f}, ctx);
        WriteIfChanged(rect, "anchorMax", r->anchorMax(), engine::Vec2{0.5f, 0.5f}, ctx);
        // Written even when it is empty, because the mere presence of "rect" is what makes the
        // reader take the object for an interface object.
        out["rect"] = std::move(rect);
    } else {
        WriteIfChanged(out, "position", t.localPosition(), zero, ctx);
    }
    WriteIfChanged(out, "rotation", t.localRotation(), identity, ctx);
    WriteIfChanged(out, "scale", t.localScale(), one, ctx);
    if (Json components = WriteComponents(object, ctx); !components.empty())
        out["components"] = std::move(components);
    Json children = Json::array();
    for (const engine::SceneObject* child : object.children()) {
        if (child->IsAlive() && !child->generated())
            children.push_back(WriteObject(*child, ctx, false));
    }
    if (!children.empty())
        out["children"] = std::move(children);
    return out;
}

}  // namespace

Json WriteScene(const engine::Scene& scene, engine::World& world) {
    WriteContext ctx(world);
    // An object of another scene gets no path, since paths in a scene file are looked up within
    // that file.
    ctx.pathOf = [&scene](const engine::SceneObject& o) -> std::optional<std::string> {
        if (o.scene() != &scene)
            return std::nullopt;
        return o.Path();
    };
    Json objects = Json::array();
    for (const engine::SceneObject* root : scene.rootObjects()) {
        // Objects a component made at run time (a pool's copies) are made again, not written.
        if (root->IsAlive() && !root->generated())
            objects.push_back(WriteObject(*root, ctx, false));
    }
    return {{"name", scene.name()}, {"objects", std::move(objects)}};
}

Json WriteTemplate(std::string_view name, const engine::SceneObject& root, engine::World& world) {
    WriteContext ctx(world);
    const std::string rootPath = root.Path();
    ctx.pathOf = [&root, rootPath](const engine::SceneObject& o) -> std::optional<std::string> {
        if (&o != &root && !o.IsChildOf(root))
            return std::nullopt;
        // Swaps the live path of the root for its bare name, as paths in a template start at its
        // root: with the root at Hall/Lamp, the object Hall/Lamp/Bulb becomes Lamp plus /Bulb, so
        // Lamp/Bulb.
        return root.name() + o.Path().substr(rootPath.size());
    };
    return {{"name", name}, {"root", WriteObject(root, ctx, true)}};
}

Json WriteDataAsset(const engine::DataAsset& asset, engine::World& world) {
    WriteContext ctx(world);
    const KindEntry* kind = ctx.registry().FindByType(typeid(asset));
    if (!kind || kind->role != KindRole::DataAsset) {
        world.log.Error("The data asset \"{}\" is a {}, which is not a registered kind",
                        asset.name(), ShortTypeName(typeid(asset)));
        // Turns into a JSON null, which CheckRoundTrip then reports as a difference at the top of
        // the document.
        return nullptr;
    }
    Json out = {{"kind", kind->name}, {"name", asset.name()}};
    Json fields = Json::object();
    const engine::DataAsset* self = &asset;
    kind->descriptor->WriteFields(kind->self(const_cast<engine::DataAsset*>(self)),
                                  kind->self(const_cast<void*>(kind->Prototype())), ctx, fields);
    if (!fields.empty())
        out["fields"] = std::move(fields);
    return out;
}

}  // namespace breakroom::platform::content

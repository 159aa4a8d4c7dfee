/*
 * Runs the field descriptors over a document's JSON in two modes: Validate, with no target object,
 * to collect errors and resource uses, and Build, to fill live components and data assets.
 * Validation has to come first, because BuildDocument does not look at the result of reading
 * component fields. BuildDocument works in passes, first the objects, then their components, then
 * the fields, and calls itself for template instances. References go through an ObjectScope, which
 * answers with component kinds during checking and with a live object during building.
 */
#include "platform/content/DocumentReader.h"

#include <fmt/format.h>

#include "platform/content/TemplateInstances.h"

namespace breakroom::platform::content {

namespace {

// References while checking: objects of the document, into its template instances.
class DocumentScope final : public ObjectScope {
public:
    explicit DocumentScope(const Document& doc) : _doc(doc) {}
    bool Find(std::string_view path, ObjectTarget& out, std::string& why) const override {
        // Resolve follows the path into nested templates, so `doc` may end up as another document
        // than `_doc`, and the index belongs to that one.
        const Document* doc = nullptr;
        int index = -1;
        if (!_doc.Resolve(path, doc, index, why))
            return false;
        out.componentKinds = doc->ComponentKindsOf(index);
        return true;
    }

private:
    const Document& _doc;
};

// References while building: the objects just built.
class BuiltScope final : public ObjectScope {
public:
    BuiltScope(const Document& doc, const std::vector<engine::SceneObject*>& built)
        : _doc(doc), _built(built) {}
    bool Find(std::string_view path, ObjectTarget& out, std::string& why) const override {
        PathLocation at;
        if (!_doc.Locate(path, at, why))
            return false;
        // For an instance only the root is in `_built`, so the rest of the path is looked up among
        // the live objects below it. For `Door/Handle` with `Door` an instance, Find gets
        // `Handle`.
        engine::SceneObject* o = _built[static_cast<std::size_t>(at.index)];
        if (o && !at.rest.empty())
            o = o->Find(at.rest);
        if (!o) {
            why = fmt::format("no object was built at the path \"{}\"", path);
            return false;
        }
        out.live = o;
        return true;
    }

private:
    const Document& _doc;
    const std::vector<engine::SceneObject*>& _built;
};

// `c.fields` must not be null. The path is left as it was found, since one context serves all
// components: an object at /objects/2/children/0 adds four segments, and seven are popped.
bool ReadComponentFields(const Document& doc, int index, const DocComponent& c, void* self,
                         ReadContext& ctx) {
    std::size_t pushed = doc.PushObjectPath(ctx.path(), index);
    ctx.path().Push("components");
    ctx.path().Push(c.jsonIndex);
    ctx.path().Push("fields");
    bool ok = c.kind->descriptor->ReadFields(self, *c.fields, ctx, c.kind->name);
    for (std::size_t i = 0; i < pushed + 3; ++i)
        ctx.path().Pop();
    return ok;
}

void ApplyPlacement(engine::SceneObject& object, const DocObject& o) {
    engine::Transform& t = object.transform();
    // Values that were not given are not touched, so the object keeps what it was created with.
    if (engine::RectTransform* r = object.rectTransform(); r && o.ui) {
        if (o.anchorMin)
            r->SetAnchorMin(*o.anchorMin);
        if (o.anchorMax)
            r->SetAnchorMax(*o.anchorMax);
        if (o.pivot)
            r->SetPivot(*o.pivot);
        if (o.sizeDelta)
            r->SetSizeDelta(*o.sizeDelta);
        if (o.anchoredPosition)
            r->SetAnchoredPosition(*o.anchoredPosition);
    } else if (o.position) {
        t.SetLocalPosition(*o.position);
    }
    if (o.rotation)
        t.SetLocalRotation(*o.rotation);
    if (o.scale)
        t.SetLocalScale(*o.scale);
}

}  // namespace

bool ValidateDocument(Document& doc, engine::World& world, const ResourceIndex* resources,
                      ContentReport& report) {
    ReadContext ctx(ReadMode::Validate, world, doc.file, &report);
    DocumentScope scope(doc);
    ctx.resources = resources;
    // Cleared so that a second check does not add the same uses again.
    doc.uses.clear();
    ctx.uses = &doc.uses;
    bool ok = true;
    if (doc.kind == FileKind::DataAsset) {
        if (doc.assetKind && doc.assetFields) {
            PathScope at(ctx.path(), "fields");
            ok = doc.assetKind->descriptor->ReadFields(nullptr, *doc.assetFields, ctx,
                                                       doc.assetKind->name);
        }
    } else {
        ctx.scope = &scope;
        for (std::size_t i = 0; i < doc.objects.size(); ++i) {
            for (const DocComponent& c : doc.objects[i].components) {
                // The call stands left of `&&` so that the remaining components are still read
                // after a failure and their errors reported too.
                if (c.fields)
                    ok = ReadComponentFields(doc, static_cast<int>(i), c, nullptr, ctx) && ok;
            }
        }
    }
    // Added straight to the report, so it does not raise the context's own count; three errors
    // over the limit give "... and 3 more errors".
    if (ctx.ErrorCount() > ReadContext::kMaxErrors) {
        report.Add({.file = doc.file,
                    .message = fmt::format("... and {} more errors",
                                           ctx.ErrorCount() - ReadContext::kMaxErrors)});
    }
    return ok && ctx.ErrorCount() == 0;
}

bool CheckResourceUses(const Document& doc, engine::World& world) {
    bool ok = true;
    // Goes on after a miss so that one run logs all missing resources; an empty list passes.
    for (const ResourceUse& use : doc.uses) {
        if (!use.exists(world, use.name)) {
            world.log.Error("{}: the {} \"{}\" it names is not among the resources", doc.file,
                            use.typeName, use.name);
            ok = false;
        }
    }
    return ok;
}

bool BuildDocument(const std::shared_ptr<const Document>& docPtr, engine::World& world,
                   engine::SceneObject* parent, std::vector<engine::SceneObject*>& built) {
    const Document& doc = *docPtr;
    built.assign(doc.objects.size(), nullptr);
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        const DocObject& o = doc.objects[i];
        // Parents come before their children in `doc.objects`, so the parent's entry is already
        // filled.
        engine::SceneObject* p = o.parent < 0 ? parent : built[static_cast<std::size_t>(o.parent)];
        if (o.IsInstance()) {
            // The instance is built completely, fields included, from its own document, so its
            // references resolve inside the template; only its root enters `built`.
            std::vector<engine::SceneObject*> inner;
            if (!o.instanceOf || !BuildDocument(o.instanceOf, world, p, inner)) {
                world.log.Error("{}{}: the template \"{}\" could not be built", doc.file,
                                doc.PointerOf(static_cast<int>(i)), o.templateName);
                return false;
            }
            engine::SceneObject* root =
                inner[static_cast<std::size_t>(o.instanceOf->roots.front())];
            if (o.nameGiven)
                root->SetName(o.name);
            // Unlike for the document's own objects below, true is applied as well, because the
            // template may have made its root inactive.
            if (o.active)
                root->SetActive(*o.active);
            if (o.position)
                root->transform().SetLocalPosition(*o.position);
            if (o.rotation)
                root->transform().SetLocalRotation(*o.rotation);
            if (o.scale)
                root->transform().SetLocalScale(*o.scale);
            built[i] = root;
            continue;
        }
        engine::SceneObject& object =
            o.ui ? world.CreateUIObject(o.name, p) : world.CreateObject(o.name, p);
        object.SetTag(o.tag);
        object.SetLayer(o.layer);
        ApplyPlacement(object, o);
        if (o.active && !*o.active)
            object.SetActive(false);
        built[i] = &object;
    }

    struct Made {
        engine::Component* component;
        const DocComponent* doc;
        int object;
    };
    std::vector<Made> made;
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        for (const DocComponent& c : doc.objects[i].components) {
            auto owned =
                std::unique_ptr<engine::Component>(static_cast<engine::Component*>(c.kind->make()));
            engine::Component& component = built[i]->AddComponent(std::move(owned));
            if (!c.enabled)
                component.SetEnabled(false);
            if (c.fields)
                made.push_back({&component, &c, static_cast<int>(i)});
        }
    }

    ReadContext ctx(ReadMode::Build, world, doc.file);
    BuiltScope scope(doc, built);
    ctx.scope = &scope;
    // Runs only after all components are added, so a field of object 0 can refer to object 5 or to
    // a component added later.
    for (const Made& m : made)
        ReadComponentFields(doc, m.object, *m.doc, m.doc->kind->self(m.component), ctx);

    // Nested templates have recorded their own roots by now, since the recursion above returned
    // first.
    if (doc.kind == FileKind::Template && !doc.roots.empty()) {
        TemplateInstances::Of(world).Record(*built[static_cast<std::size_t>(doc.roots.front())],
                                            docPtr);
    }
    return true;
}

std::unique_ptr<engine::DataAsset> MakeDataAsset(const Document& doc) {
    auto asset =
        std::unique_ptr<engine::DataAsset>(static_cast<engine::DataAsset*>(doc.assetKind->make()));
    asset->SetName(doc.name);
    return asset;
}

bool FillDataAsset(const Document& doc, engine::DataAsset& asset, engine::World& world) {
    // Without fields the asset keeps its defaults, which counts as success.
    if (!doc.assetFields)
        return true;
    // No scope is set, since a data asset has no objects of its own to refer to.
    ReadContext ctx(ReadMode::Build, world, doc.file);
    PathScope at(ctx.path(), "fields");
    return doc.assetKind->descriptor->ReadFields(doc.assetKind->self(&asset), *doc.assetFields, ctx,
                                                 doc.assetKind->name);
}

}  // namespace breakroom::platform::content

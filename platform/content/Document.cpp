/*
 * Reads the JSON of one content file into a Document and answers questions about the objects in
 * it. The document takes over the JSON first; StructureReader then walks it depth first and
 * appends the objects to one flat list, in which parents and children refer to each other by
 * index. Errors go to the report while reading goes on, and a document with an error is not
 * returned. The lookups by name, component kind and path follow instanceOf into the documents of
 * templates; the reader stores only the template's name, so those links have to be set before the
 * lookups can see inside an instance. The path index is built at the first lookup and kept.
 */
#include "platform/content/Document.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/content/Codec.h"
#include "platform/content/NearestName.h"

namespace breakroom::platform::content {

std::string_view ToString(FileKind kind) {
    switch (kind) {
        case FileKind::Scene:
            return "scene";
        case FileKind::Template:
            return "template";
        case FileKind::DataAsset:
            return "data asset";
    }
    // Reached only by a value that is none of the enumerators above.
    return "file";
}

// An instance without a name of its own goes by the name of its template's root, which may be an
// unnamed instance too, so the lookup goes on from template to template. It needs templates that
// do not lead back to themselves. While the link is not set, the result is the object's own, empty
// name.
const std::string& Document::NameOf(int index) const {
    const DocObject& o = objects[static_cast<std::size_t>(index)];
    if (o.nameGiven || !o.instanceOf || o.instanceOf->roots.empty())
        return o.name;
    return o.instanceOf->NameOf(o.instanceOf->roots.front());
}

// An instance has no components of its own in the file, so the kinds are those of its template's
// root, found through as many templates as it takes; an instance not linked yet gives an empty
// span. The span points into the document that holds the list, so that document must outlive it
// and its objects must stay unchanged.
std::span<const KindEntry* const> Document::ComponentKindsOf(int index) const {
    const DocObject& o = objects[static_cast<std::size_t>(index)];
    if (o.IsInstance()) {
        if (!o.instanceOf || o.instanceOf->roots.empty())
            return {};
        return o.instanceOf->ComponentKindsOf(o.instanceOf->roots.front());
    }
    return o.componentKinds;
}

void Document::BuildPathIndex() const {
    _paths.clear();
    _pathList.clear();
    std::vector<std::string> pathOf(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const DocObject& o = objects[i];
        const std::string& n = NameOf(static_cast<int>(i));
        // The parent's path is already there, because ReadObject appends an object before its
        // children and a parent's index is therefore lower than theirs.
        pathOf[i] = o.parent < 0 ? n : pathOf[static_cast<std::size_t>(o.parent)] + "/" + n;
        // A path used twice stays in the map with -2 in place of an index, so that Locate can tell
        // an ambiguous path from an unknown one: two objects Lamp below Hall leave one entry
        // Hall/Lamp with -2. The list for suggestions holds the path once.
        auto [it, fresh] = _paths.emplace(pathOf[i], static_cast<int>(i));
        if (fresh)
            _pathList.push_back(pathOf[i]);
        else
            it->second = -2;
    }
    // The paths contain names taken from linked templates, so they are those of the moment of
    // building; Locate does not build again while this is set.
    _pathsBuilt = true;
}

// Finds the object of this document that a path names or the instance that it enters, with what is
// left of the path in out.rest. If Hall/Lamp is an instance, Hall/Lamp/Arm/Bulb is not in the
// index, nor is Hall/Lamp/Arm, but Hall/Lamp is: the result is its index with the rest Arm/Bulb.
// The rest is a view into path, so the text behind path must outlive out.
bool Document::Locate(std::string_view path, PathLocation& out, std::string& why) const {
    if (!_pathsBuilt)
        BuildPathIndex();
    auto several = [&](std::string_view p) {
        why = fmt::format("several objects have the path \"{}\"; give them different names", p);
        return false;
    };
    if (auto it = _paths.find(std::string(path)); it != _paths.end()) {
        if (it->second == -2)
            return several(path);
        out = {it->second, {}};
        return true;
    }
    // A path that goes on inside a template instance: the longest own prefix that is one.
    for (std::size_t cut = path.rfind('/'); cut != std::string_view::npos && cut > 0;
         cut = path.rfind('/', cut - 1)) {
        auto it = _paths.find(std::string(path.substr(0, cut)));
        if (it == _paths.end())
            continue;
        // With several objects at this prefix there is no telling which of them the path enters,
        // so the search stops instead of trying a shorter one.
        if (it->second == -2)
            return several(path.substr(0, cut));
        if (objects[static_cast<std::size_t>(it->second)].IsInstance()) {
            out = {it->second, path.substr(cut + 1)};
            return true;
        }
        break;  // an own object without such a child
    }
    why = fmt::format("no object has the path \"{}\"{}", path, DidYouMean(path, _pathList));
    return false;
}

// Follows a path to the document that really holds the object, which is this one or a template
// reached through one or more instances; index counts in that document's objects. Both are written
// only on success, so after a failure they still hold what the caller put there.
bool Document::Resolve(std::string_view path, const Document*& doc, int& index,
                       std::string& why) const {
    PathLocation at;
    if (!Locate(path, at, why))
        return false;
    if (at.rest.empty()) {
        doc = this;
        index = at.index;
        return true;
    }
    const DocObject& instance = objects[static_cast<std::size_t>(at.index)];
    const Document* tmpl = instance.instanceOf.get();
    if (!tmpl || tmpl->roots.empty()) {
        why = fmt::format("the template \"{}\" is not available", instance.templateName);
        return false;
    }
    // Paths in the template start with the name of its root, which the instance may have replaced:
    // with an instance named Left of a template whose root is Lamp, the path Left/Arm/Bulb leaves
    // Arm/Bulb and is looked up as Lamp/Arm/Bulb.
    std::string inner = tmpl->NameOf(tmpl->roots.front()) + "/" + std::string(at.rest);
    if (!tmpl->Resolve(inner, doc, index, why)) {
        // Each level puts its own template in front of the message from below, so an error two
        // templates deep names both.
        why = fmt::format("inside the instance of template \"{}\": {}", instance.templateName, why);
        return false;
    }
    return true;
}

// Pushes the way to an object as it stands in the file and returns the number of steps, which a
// caller needs to pop them again. The second child of a scene's first object gives objects, 0,
// children, 1, which is 4 steps; the second child of a template's root gives root, children, 1,
// which is 3, as the root is not in a list.
std::size_t Document::PushObjectPath(JsonPath& path, int index) const {
    std::vector<int> chain;
    // Parents are known only from below, so the chain is collected upwards and pushed in reverse.
    for (int i = index; i >= 0; i = objects[static_cast<std::size_t>(i)].parent)
        chain.push_back(i);
    std::size_t pushed = 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const DocObject& o = objects[static_cast<std::size_t>(*it)];
        if (o.parent < 0) {
            if (kind == FileKind::Template) {
                path.Push("root");
                pushed += 1;
                continue;
            }
            path.Push("objects");
        } else {
            path.Push("children");
        }
        path.Push(o.jsonIndex);
        pushed += 2;
    }
    return pushed;
}

std::string Document::PointerOf(int index) const {
    JsonPath p;
    PushObjectPath(p, index);
    return p.ToPointer();
}

// ---- reading the structure ----

namespace {

// An object with "template" is checked against the next list instead, so the last entry here
// serves only the suggestion for a misspelled "template".
const std::vector<std::string> kObjectMembers = {"name",       "tag",      "layer",   "active",
                                                 "position",   "rotation", "scale",   "rect",
                                                 "components", "children", "template"};
const std::vector<std::string> kInstanceMembers = {"template", "name",     "active",
                                                   "position", "rotation", "scale"};
const std::vector<std::string> kRectMembers = {"anchoredPosition", "sizeDelta", "pivot",
                                               "anchorMin", "anchorMax"};
const std::vector<std::string> kComponentMembers = {"kind", "enabled", "fields"};

// Walks the JSON and fills the document, going on after an error so that one pass reports as much
// as it can. Once _ok is false it stays false. ReadName is the exception: it leaves _ok alone and
// returns its result, and the caller has to take it into account.
class StructureReader {
public:
    StructureReader(Document& doc, ReadContext& ctx) : _doc(doc), _ctx(ctx) {}

    bool ReadName(const Json& object, std::string& out, bool required) {
        auto it = object.find("name");
        if (it == object.end()) {
            if (required)
                _ctx.Error("this needs its \"name\"");
            // A missing name that is not required counts as success and leaves out as it was; a
            // name that is present must be valid in either case.
            return !required;
        }
        PathScope at(_ctx.path(), "name");
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            _ctx.Expected("a name (a non-empty string)", *it);
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // Objects nested deeper than this are refused (a bound on the reader's recursion).
    static constexpr int kMaxNesting = 128;

    // Reads an object and its children; returns its index, -1 when it is not an object.
    int ReadObject(const Json& j, int parent, std::size_t jsonIndex, int nesting = 0) {
        // The outermost object has nesting 0, so the levels 0 to 127 are read and an object at 128
        // is refused, together with everything below it.
        if (nesting >= kMaxNesting) {
            _ctx.Error(fmt::format("objects nest deeper than {} levels", kMaxNesting));
            _ok = false;
            return -1;
        }
        if (!j.is_object()) {
            _ctx.Expected("an object {\"name\": ...}", j);
            _ok = false;
            return -1;
        }
        // Appending before the children are read keeps parents ahead of them in the list, which
        // BuildPathIndex relies on. Children grow the same vector and may move its elements, so
        // the object is reached by index from here on and the reference below ends with its block.
        const int index = static_cast<int>(_doc.objects.size());
        _doc.objects.emplace_back();
        {
            DocObject& o = _doc.objects.back();
            o.parent = parent;
            o.jsonIndex = jsonIndex;
            o.json = &j;
        }
        // The member's presence alone decides, so an object whose "template" has a bad value is
        // still held to the rules for instances.
        const bool instance = j.contains("template");
        const auto& members = instance ? kInstanceMembers : kObjectMembers;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (std::find(members.begin(), members.end(), key) != members.end())
                continue;
            PathScope at(_ctx.path(), key);
            if (instance && (key == "components" || key == "children" || key == "rect" ||
                             key == "tag" || key == "layer")) {
                _ctx.Error(fmt::format(
                    "a template instance cannot set \"{}\"; change the "
                    "template \"{}\" instead",
                    key, j["template"].is_string() ? j["template"].get<std::string>() : ""));
            } else {
                _ctx.Error(
                    fmt::format("an object has no member \"{}\"{}", key, DidYouMean(key, members)));
            }
            _ok = false;
        }

        std::string name;
        bool hasName = ReadName(j, name, !instance);
        _ok = _ok && hasName;
        // Locate splits paths at the slash: a top object named A/B could not be told from an
        // object B below A.
        if (!name.empty() && name.find('/') != std::string::npos) {
            PathScope at(_ctx.path(), "name");
            _ctx.Error(
                fmt::format("the name \"{}\" has a \"/\", which paths use between names", name));
            _ok = false;
        }
        _doc.objects[static_cast<std::size_t>(index)].name = name;
        // When this is false, NameOf takes the name from the template's root.
        _doc.objects[static_cast<std::size_t>(index)].nameGiven = !name.empty();

        if (instance) {
            PathScope at(_ctx.path(), "template");
            const Json& t = j["template"];
            if (!t.is_string() || t.get_ref<const std::string&>().empty()) {
                _ctx.Expected("the name of a template", t);
                _ok = false;
            } else {
                _doc.objects[static_cast<std::size_t>(index)].templateName = t.get<std::string>();
            }
        }
        ReadPlacement(j, index);
        if (!instance) {
            ReadComponents(j, index);
            if (auto it = j.find("children"); it != j.end()) {
                PathScope at(_ctx.path(), "children");
                if (!it->is_array()) {
                    _ctx.Expected("a list of objects", *it);
                    _ok = false;
                } else {
                    for (std::size_t i = 0; i < it->size(); ++i) {
                        PathScope atChild(_ctx.path(), i);
                        int child = ReadObject((*it)[i], index, i, nesting + 1);
                        // A child that gave no index is left out here; _ok is false by then, so
                        // the document is not returned anyway.
                        if (child >= 0)
                            _doc.objects[static_cast<std::size_t>(index)].children.push_back(child);
                    }
                }
            }
        }
        return index;
    }

    bool ok() const { return _ok; }

private:
    // A missing member leaves out empty and is no error, which keeps "not given" apart from a
    // value that happens to equal the default. A value that fails to read is not stored.
    template <typename T>
    void ReadOptional(const Json& j, std::string_view key, std::optional<T>& out) {
        auto it = j.find(key);
        if (it == j.end())
            return;
        PathScope at(_ctx.path(), key);
        T value{};
        if (Codec<T>::Read(*it, value, _ctx))
            out = value;
        else
            _ok = false;
    }

    void ReadPlacement(const Json& j, int index) {
        DocObject o;  // read into a local: reading children may grow the object list
        if (auto it = j.find("tag"); it != j.end()) {
            PathScope at(_ctx.path(), "tag");
            if (!it->is_string())
                _ok = Fail(*it, "a tag (a string)");
            else
                o.tag = it->get<std::string>();
        }
        if (auto it = j.find("layer"); it != j.end()) {
            PathScope at(_ctx.path(), "layer");
            std::int32_t layer = 0;
            if (!Codec<std::int32_t>::Read(*it, layer, _ctx)) {
                _ok = false;
            } else if (layer < 0 || layer > 31) {
                _ok = Fail(*it, "a layer from 0 to 31");
            } else {
                o.layer = layer;
            }
        }
        ReadOptional(j, "active", o.active);
        ReadOptional(j, "position", o.position);
        ReadOptional(j, "rotation", o.rotation);
        ReadOptional(j, "scale", o.scale);
        if (auto it = j.find("rect"); it != j.end()) {
            PathScope at(_ctx.path(), "rect");
            // Set by the member's presence, so an empty "rect" makes an interface object too; the
            // writer counts on this when all the values are defaults.
            o.ui = true;
            if (j.contains("position")) {
                _ctx.Error(
                    "an interface object (with \"rect\") is placed by its rect; leave out "
                    "\"position\"");
                _ok = false;
            }
            if (!it->is_object()) {
                _ok = Fail(*it, "an object of rectangle members");
            } else {
                for (auto m = it->begin(); m != it->end(); ++m) {
                    if (std::find(kRectMembers.begin(), kRectMembers.end(), m.key()) ==
                        kRectMembers.end()) {
                        PathScope atMember(_ctx.path(), m.key());
                        _ctx.Error(fmt::format("a rect has no member \"{}\"{}", m.key(),
                                               DidYouMean(m.key(), kRectMembers)));
                        _ok = false;
                    }
                }
                ReadOptional(*it, "anchoredPosition", o.anchoredPosition);
                ReadOptional(*it, "sizeDelta", o.sizeDelta);
                ReadOptional(*it, "pivot", o.pivot);
                ReadOptional(*it, "anchorMin", o.anchorMin);
                ReadOptional(*it, "anchorMax", o.anchorMax);
            }
        }
        // Copied member by member, because the target already holds its parent, JSON position,
        // name and template name, and assigning the whole of o would wipe them.
        DocObject& target = _doc.objects[static_cast<std::size_t>(index)];
        target.tag = std::move(o.tag);
        target.layer = o.layer;
        target.active = o.active;
        target.position = o.position;
        target.rotation = o.rotation;
        target.scale = o.scale;
        target.ui = o.ui;
        target.anchoredPosition = o.anchoredPosition;
        target.sizeDelta = o.sizeDelta;
        target.pivot = o.pivot;
        target.anchorMin = o.anchorMin;
        target.anchorMax = o.anchorMax;
    }

    // A component that cannot be used is reported and skipped, and the ones after it are still
    // read. Of "fields" only the shape is checked here; the members inside are left for later.
    void ReadComponents(const Json& j, int index) {
        auto it = j.find("components");
        if (it == j.end())
            return;
        PathScope at(_ctx.path(), "components");
        if (!it->is_array()) {
            _ok = Fail(*it, "a list of components {\"kind\": ...}");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            PathScope atComponent(_ctx.path(), i);
            const Json& c = (*it)[i];
            if (!c.is_object()) {
                _ok = Fail(c, "a component {\"kind\": ...}");
                continue;
            }
            for (auto m = c.begin(); m != c.end(); ++m) {
                if (std::find(kComponentMembers.begin(), kComponentMembers.end(), m.key()) ==
                    kComponentMembers.end()) {
                    PathScope atMember(_ctx.path(), m.key());
                    _ctx.Error(fmt::format("a component has no member \"{}\"{}", m.key(),
                                           DidYouMean(m.key(), kComponentMembers)));
                    _ok = false;
                }
            }
            DocComponent dc;
            dc.jsonIndex = i;
            auto kind = c.find("kind");
            if (kind == c.end()) {
                _ctx.Error("a component needs its \"kind\"");
                _ok = false;
                continue;
            }
            {
                PathScope atKind(_ctx.path(), "kind");
                if (!kind->is_string()) {
                    _ok = Fail(*kind, "the name of a component kind");
                    continue;
                }
                const auto& name = kind->get_ref<const std::string&>();
                dc.kind = _ctx.registry().FindComponent(name);
                if (!dc.kind) {
                    auto names = _ctx.registry().ComponentNames();
                    _ctx.Error(fmt::format("unknown component kind \"{}\"{}", name,
                                           DidYouMean(name, names)));
                    _ok = false;
                    continue;
                }
            }
            if (auto e = c.find("enabled"); e != c.end()) {
                PathScope atEnabled(_ctx.path(), "enabled");
                if (!Codec<bool>::Read(*e, dc.enabled, _ctx))
                    _ok = false;
            }
            if (auto f = c.find("fields"); f != c.end()) {
                if (!f->is_object()) {
                    PathScope atFields(_ctx.path(), "fields");
                    _ok = Fail(*f, "an object of fields");
                    continue;
                }
                dc.fields = &*f;
            }
            DocObject& o = _doc.objects[static_cast<std::size_t>(index)];
            // The two lists grow together, so a component and its kind have the same position;
            // ComponentKindsOf hands out the second list directly.
            o.components.push_back(dc);
            o.componentKinds.push_back(dc.kind);
        }
    }

    // Reports and returns false, so that a caller can write _ok = Fail(...) and do both in one
    // statement.
    bool Fail(const Json& found, std::string_view expected) {
        _ctx.Expected(expected, found);
        return false;
    }

    Document& _doc;
    ReadContext& _ctx;
    bool _ok = true;
};

// Goes on after an unknown member, so that each of them gets its own error with its own pointer.
bool CheckMembers(const Json& j, const std::vector<std::string>& members, FileKind kind,
                  ReadContext& ctx) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(members.begin(), members.end(), it.key()) != members.end())
            continue;
        PathScope at(ctx.path(), it.key());
        ctx.Error(fmt::format("a {} file has no member \"{}\"{}", ToString(kind), it.key(),
                              DidYouMean(it.key(), members)));
        ok = false;
    }
    return ok;
}

}  // namespace

std::shared_ptr<Document> ReadDocumentStructure(engine::World& world, FileKind kind,
                                                std::string file, Json json,
                                                ContentReport& report) {
    auto doc = std::make_shared<Document>();
    doc->kind = kind;
    doc->file = file;
    // Has to happen before the reading: the objects, component fields and asset fields keep plain
    // pointers into this tree, so it must not be changed or replaced while the document is in use.
    doc->json = std::move(json);
    const Json& j = doc->json;
    ReadContext ctx(ReadMode::Validate, world, std::move(file), &report);
    if (!j.is_object()) {
        ctx.Expected(fmt::format("a {} file (a JSON object)", ToString(kind)), j);
        return nullptr;
    }
    StructureReader reader(*doc, ctx);
    // The result is kept and the reading goes on, so a file with a bad name still has the rest of
    // its errors reported.
    bool ok = reader.ReadName(j, doc->name, true);
    switch (kind) {
        case FileKind::Scene: {
            // The call stands before && ok because the other order would skip the check, and its
            // errors, once ok is false.
            ok = CheckMembers(j, {"name", "objects"}, kind, ctx) && ok;
            auto it = j.find("objects");
            if (it == j.end()) {
                ctx.Error("a scene file needs its \"objects\" (a list, maybe empty)");
                ok = false;
                break;
            }
            PathScope at(ctx.path(), "objects");
            if (!it->is_array()) {
                ctx.Expected("a list of objects", *it);
                ok = false;
                break;
            }
            for (std::size_t i = 0; i < it->size(); ++i) {
                PathScope atObject(ctx.path(), i);
                // The parent -1 marks a top object, which the path functions test for. The
                // position i is kept as its place in the file, for pointers in messages.
                int index = reader.ReadObject((*it)[i], -1, i);
                if (index >= 0)
                    doc->roots.push_back(index);
            }
            break;
        }
        case FileKind::Template: {
            ok = CheckMembers(j, {"name", "root"}, kind, ctx) && ok;
            auto it = j.find("root");
            if (it == j.end()) {
                ctx.Error("a template file needs its \"root\" object");
                ok = false;
                break;
            }
            PathScope at(ctx.path(), "root");
            int index = reader.ReadObject(*it, -1, 0);
            // A template has one root or, if that was refused, none; code that follows instanceOf
            // therefore tests roots for being empty before it takes the front.
            if (index >= 0)
                doc->roots.push_back(index);
            break;
        }
        case FileKind::DataAsset: {
            ok = CheckMembers(j, {"kind", "name", "fields"}, kind, ctx) && ok;
            auto it = j.find("kind");
            // A missing or unknown kind does not end this case, so the shape of "fields" is
            // checked as well.
            if (it == j.end()) {
                ctx.Error("a data asset file needs its \"kind\"");
                ok = false;
            } else {
                PathScope at(ctx.path(), "kind");
                if (!it->is_string()) {
                    ctx.Expected("the name of a data-asset kind", *it);
                    ok = false;
                } else {
                    const auto& name = it->get_ref<const std::string&>();
                    doc->assetKind = ctx.registry().FindDataAsset(name);
                    if (!doc->assetKind) {
                        auto names = ctx.registry().DataAssetNames();
                        ctx.Error(fmt::format("unknown data-asset kind \"{}\"{}", name,
                                              DidYouMean(name, names)));
                        ok = false;
                    }
                }
            }
            if (auto f = j.find("fields"); f != j.end()) {
                PathScope at(ctx.path(), "fields");
                if (!f->is_object()) {
                    ctx.Expected("an object of fields", *f);
                    ok = false;
                } else {
                    doc->assetFields = &*f;
                }
            }
            break;
        }
    }
    ok = reader.ok() && ok;
    // Brings together the errors found here and those the reader noted on its way; with a single
    // one the half-filled document is dropped and the caller gets null.
    return ok ? doc : nullptr;
}

}  // namespace breakroom::platform::content

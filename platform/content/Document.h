#pragma once
// One content file read into its structure: a scene (root objects), a template (one root
// object) or a data asset (a kind and its fields). Reading checks the structure (members,
// names, kinds, placements); the values of component and asset fields are checked by
// DocumentReader against the registry and the other files. Documents are immutable once
// checked and shared by the scene sources and templates made from them.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/Json.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/Math.h"

namespace breakroom::platform::content {

enum class FileKind { Scene, Template, DataAsset };

// "scene", "template", "data asset".
std::string_view ToString(FileKind kind);

class Document;

struct DocComponent {
    const KindEntry* kind = nullptr;
    const Json* fields = nullptr;  // the "fields" object; null when there is none
    std::size_t jsonIndex = 0;     // in the object's "components"
    bool enabled = true;
};

struct DocObject {
    std::string name;  // for an instance: its own name when given (see Document::NameOf)
    bool nameGiven = true;
    int parent = -1;
    std::vector<int> children;
    std::size_t jsonIndex = 0;  // in the parent's "children", or the scene's "objects"
    const Json* json = nullptr;

    std::string tag = "Untagged";
    int layer = 0;
    std::optional<bool> active;  // unset: active (or, for an instance, as the template says)
    std::optional<engine::Vec3> position;
    std::optional<engine::Quat> rotation;
    std::optional<engine::Vec3> scale;
    // Interface objects carry a rectangle instead of a position.
    bool ui = false;
    std::optional<engine::Vec2> anchoredPosition, sizeDelta, pivot, anchorMin, anchorMax;
    std::vector<DocComponent> components;
    std::vector<const KindEntry*> componentKinds;  // the kinds of `components`, in order

    // A template instance: the template's name, and the template once linked.
    std::string templateName;
    std::shared_ptr<const Document> instanceOf;
    bool IsInstance() const { return !templateName.empty(); }
};

// Where a path ends inside a document: an own object, or a path inside one of its instances.
struct PathLocation {
    int index = -1;
    std::string_view rest;  // non-empty: the path inside the instance at `index`
};

class Document {
public:
    FileKind kind = FileKind::Scene;
    std::string file;  // as messages name it, relative to the content folder
    std::string name;  // the resource or scene name
    Json json;

    // Scenes and templates: objects in depth-first order, parents before children.
    std::vector<DocObject> objects;
    std::vector<int> roots;
    // Data assets: the kind and its "fields" object (null when none).
    const KindEntry* assetKind = nullptr;
    const Json* assetFields = nullptr;

    // Resources the document names (recorded when it was checked), checked again before a
    // scene is built.
    std::vector<ResourceUse> uses;

    // The object's name as paths see it: its own, or for an instance without one the
    // template root's.
    const std::string& NameOf(int index) const;
    // The kinds of an object's components, in order; for an instance, its template root's.
    std::span<const KindEntry* const> ComponentKindsOf(int index) const;
    // Finds the object a path names. False with `why` set when no single object has it.
    bool Locate(std::string_view path, PathLocation& out, std::string& why) const;
    // Follows a path into instances down to the document and object it ends at.
    bool Resolve(std::string_view path, const Document*& doc, int& index, std::string& why) const;
    // The JSON pointer of an object ("/objects/2/children/0", "/root").
    std::string PointerOf(int index) const;
    // Pushes the path segments of an object onto `path`; returns how many it pushed.
    std::size_t PushObjectPath(JsonPath& path, int index) const;

private:
    void BuildPathIndex() const;
    mutable std::unordered_map<std::string, int> _paths;  // -2: several objects
    mutable std::vector<std::string> _pathList;
    mutable bool _pathsBuilt = false;
};

// Reads the structure of a parsed file of the given kind. Returns null (errors added to
// `report`) when the structure is wrong; template instances are not linked yet.
std::shared_ptr<Document> ReadDocumentStructure(engine::World& world, FileKind kind,
                                                std::string file, Json json, ContentReport& report);

}  // namespace breakroom::platform::content

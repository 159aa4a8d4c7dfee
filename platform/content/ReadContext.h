#pragma once
// The state of one read of a document: whether it only validates (checks every value and
// reference, makes nothing) or builds (sets real fields, resolves references to live objects),
// where in the document it is, what references may reach, and where errors go.
// WriteContext is the same for writing live objects back to JSON.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/Json.h"
#include "platform/content/JsonPath.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/World.h"

namespace breakroom::platform::content {

enum class ReadMode { Validate, Build };

// An object a path in the document reached.
struct ObjectTarget {
    // The kinds of its components, in order (what validation checks component references
    // and wired calls against).
    std::span<const KindEntry* const> componentKinds;
    // The live object (when building).
    engine::SceneObject* live = nullptr;
};

// What object references inside one document can reach: the objects of that document, by
// path ("Court/Player"), including objects inside its template instances.
class ObjectScope {
public:
    virtual ~ObjectScope() = default;
    // False with `why` set to a whole message (no object has the path, with the nearest
    // path; or several objects have it) when the path reaches no single object.
    virtual bool Find(std::string_view path, ObjectTarget& out, std::string& why) const = 0;
};

// The names of the templates and data assets of the content being checked, so that
// references to them are checked before anything is built.
class ResourceIndex {
public:
    virtual ~ResourceIndex() = default;
    // Whether a template of the name will exist; `why` says why not (unknown, or refused).
    virtual bool HasTemplate(std::string_view name, std::string& why) const = 0;
    // The kind of the data asset of the name, null (with `why`) when there is none.
    virtual const KindEntry* AssetKind(std::string_view name, std::string& why) const = 0;
};

// A resource that a document names and that must exist when it is built; scenes check their
// uses again before each load, so a removed resource refuses the load instead of half-building.
struct ResourceUse {
    std::string name;
    std::string typeName;
    bool (*exists)(const engine::World& world, std::string_view name);
};

class ReadContext {
public:
    // Errors go to `report` (validation) or to the world's log (building). `file` names the
    // document in messages.
    ReadContext(ReadMode mode, engine::World& world, std::string file,
                ContentReport* report = nullptr);

    ReadMode mode() const { return _mode; }
    bool validating() const { return _mode == ReadMode::Validate; }
    engine::World& world() const { return _world; }
    const TypeRegistry& registry() const { return _registry; }
    const std::string& file() const { return _file; }
    JsonPath& path() { return _path; }

    // What references may reach; null scope: no scene objects (data assets).
    const ObjectScope* scope = nullptr;
    const ResourceIndex* resources = nullptr;
    // Where validation records the resources the document names (may be null).
    std::vector<ResourceUse>* uses = nullptr;

    // An error at the current place.
    void Error(std::string message);
    // "expected <what>, found <found>" at the current place.
    void Expected(std::string_view what, const Json& found);
    // A warning at the current place, written to the world's log (building only).
    void Warning(std::string message);
    std::size_t ErrorCount() const { return _errors; }

    // Finds the object at `path`, adding an error when there is none or there is no scope.
    bool FindObject(std::string_view path, ObjectTarget& out);

    // At most this many errors of one document are reported; the rest are counted.
    static constexpr std::size_t kMaxErrors = 100;
    // Values nested deeper than this (records in lists in records...) are refused: a bound on
    // the readers' recursion for types that hold themselves.
    static constexpr std::size_t kMaxDepth = 512;
    // False, with an error, when the current place is nested too deep.
    bool CheckDepth();

private:
    ReadMode _mode;
    engine::World& _world;
    const TypeRegistry& _registry;
    std::string _file;
    ContentReport* _report;
    JsonPath _path;
    std::size_t _errors = 0;
};

class WriteContext {
public:
    explicit WriteContext(engine::World& world);
    engine::World& world() const { return _world; }
    const TypeRegistry& registry() const { return _registry; }

    // The path of an object inside what is being written, none when it is outside.
    std::function<std::optional<std::string>(const engine::SceneObject&)> pathOf;

    // Written to the world's log: values that cannot be written exactly.
    void Warning(std::string message);

private:
    engine::World& _world;
    const TypeRegistry& _registry;
};

}  // namespace breakroom::platform::content

#pragma once
// The content of a folder, read and checked: scenes (scenes/*.json), object templates
// (templates/*.json) and data assets (assets/*.json). A file that cannot be parsed or checked
// is refused whole, with every error it has; files that need a refused file are refused too.
// Install puts the rest into the world: templates and data assets into its resources, scenes
// into its scene manager (each load checks again that the resources it names exist, so a
// removed resource refuses the load and leaves the loaded scenes as they are).
//
//   content::ContentLibrary library(world);
//   content::ContentReport report;
//   library.LoadFolder(folder, report);   // report: every error of every bad file
//   library.Install();
//
// The registry of kinds (TypeRegistry::Of(world)) must hold every kind the files use before
// they are read. The library may go once installed: what the world needs it keeps.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/Document.h"
#include "platform/content/Json.h"
#include "platform/content/ReadContext.h"
#include "platform/engine/World.h"

namespace breakroom::platform::content {

// Bounds on what building one scene or template makes, with its template instances expanded:
// far above real content (a scene builds a few hundred objects, instances nest two or three
// deep), low enough that templates instancing each other cannot take all the memory.
inline constexpr std::uint64_t kMaxObjectsPerBuild = 100'000;
inline constexpr int kMaxInstanceDepth = 32;
// Objects nest at most this deep, counted through the instances' templates too.
inline constexpr int kMaxBuiltNesting = 128;

class ContentLibrary final : public ResourceIndex {
public:
    explicit ContentLibrary(engine::World& world);

    // Reads and checks every .json file below the folder's scenes/, templates/ and assets/
    // (in path order). Returns false when some file was refused. Files are named in messages
    // by their path inside the folder ("scenes/Menu.json").
    bool LoadFolder(const std::filesystem::path& folder, ContentReport& report);
    // Reads and checks one file against what the library already holds.
    bool AddFile(FileKind kind, const std::filesystem::path& path, std::string file,
                 ContentReport& report);
    // The same for a document already parsed (tools and tests).
    bool AddJson(FileKind kind, std::string file, Json json, ContentReport& report);

    // Installs what was accepted since the last install.
    void Install();

    std::shared_ptr<const Document> FindScene(std::string_view name) const;
    std::shared_ptr<const Document> FindTemplate(std::string_view name) const;
    std::shared_ptr<const Document> FindDataAsset(std::string_view name) const;
    // Every accepted document, in the order they were read.
    std::vector<std::shared_ptr<const Document>> Documents() const;
    std::size_t AcceptedCount() const { return _accepted.size(); }
    std::size_t RefusedCount() const { return _refused.size(); }

    bool HasTemplate(std::string_view name, std::string& why) const override;
    const KindEntry* AssetKind(std::string_view name, std::string& why) const override;

private:
    struct Entry {
        std::shared_ptr<Document> doc;
        bool installed = false;
    };
    struct Staged {
        std::shared_ptr<Document> doc;
        bool failed = false;
        ContentReport errors;
    };

    // Parses the structure and queues the document for checking.
    void Stage(FileKind kind, std::string file, Json json, ContentReport& report);
    // Checks every queued document until no more are refused; accepts the rest.
    bool CheckStaged(ContentReport& report);
    bool LinkInstances(Document& doc, ContentReport& errors) const;
    void RefuseTemplateCycles();
    // Refuses staged scenes and templates whose build goes past the bounds above.
    void RefuseOversizedBuilds();
    const Document* Find(FileKind kind, std::string_view name) const;
    std::vector<std::string> NamesOf(FileKind kind) const;

    engine::World& _world;
    std::vector<Entry> _accepted;
    std::vector<Staged> _staged;
    std::vector<std::pair<FileKind, std::string>> _refused;  // kinds and names of refused files
};

// Start-up in one call: reads and checks the folder, writes every error to the world's log,
// and installs what was accepted. False when some file was refused; play goes on without it.
bool LoadContent(engine::World& world, const std::filesystem::path& folder,
                 ContentReport* report = nullptr);

}  // namespace breakroom::platform::content

#pragma once
// The persistent-data folder: where the game keeps its stored settings and data files. Chosen,
// first found wins, from an explicit path (the `--data-dir` option), the environment variable
// BREAKROOM_DATA_DIR, `$XDG_DATA_HOME/breakroom`, and `$HOME/.local/share/breakroom`. An empty
// value counts as unset; a relative XDG_DATA_HOME is ignored, as the XDG base-directory rules
// ask. The explicit path and BREAKROOM_DATA_DIR may be relative: they are made absolute against
// the working directory at resolution, so a later change of directory does not move the folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/Result.h"

namespace breakroom::platform::store {

class DataDirectory {
public:
    // Where the folder's path came from, for messages.
    enum class Source { Explicit, DataDirVariable, XdgDataHome, Home };

    // Resolves the folder and creates it (with its parents) when missing. Returns nothing when
    // no candidate is set (not even HOME) or the folder cannot be created, after logging an
    // error that says which path failed and why.
    static std::optional<DataDirectory> Open(const std::filesystem::path& explicitPath,
                                             engine::Log& log);

    // Only the choice, without touching the file system; the error says why nothing was chosen.
    static engine::Result<DataDirectory> Resolve(const std::filesystem::path& explicitPath);

    const std::filesystem::path& Path() const { return _path; }
    Source From() const { return _source; }

private:
    DataDirectory(std::filesystem::path path, Source source)
        : _path(std::move(path)), _source(source) {}

    std::filesystem::path _path;
    Source _source;
};

std::string_view ToString(DataDirectory::Source source);

}  // namespace breakroom::platform::store

/*
 * Picks the persistent-data folder and makes sure it exists. Resolve tries the candidates in order
 * and remembers which one supplied the path; Open builds on it, creates the folder and turns each
 * failure into a log line and an empty result.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace breakroom::platform::store {

namespace fs = std::filesystem;

namespace {

// Unset and empty both come back as an empty view. The view borrows the environment's own storage,
// so it must be used before that variable changes.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::string_view ToString(DataDirectory::Source source) {
    switch (source) {
        case DataDirectory::Source::Explicit:
            return "--data-dir";
        case DataDirectory::Source::DataDirVariable:
            return "BREAKROOM_DATA_DIR";
        case DataDirectory::Source::XdgDataHome:
            return "XDG_DATA_HOME";
        case DataDirectory::Source::Home:
            return "HOME";
    }
    return "?";
}

engine::Result<DataDirectory> DataDirectory::Resolve(const fs::path& explicitPath) {
    // A failure here ends the search instead of moving on to the next candidate. Normalizing works
    // on the text alone, without following symlinks: "../d" from /home/u becomes /home/d.
    auto absolute = [&](const fs::path& path, Source source) -> engine::Result<DataDirectory> {
        std::error_code ec;
        fs::path full = fs::absolute(path, ec);
        if (ec) {
            return engine::Error{fmt::format("cannot make {} ({}) absolute: {}", path.string(),
                                             ToString(source), ec.message())};
        }
        return DataDirectory(full.lexically_normal(), source);
    };
    if (!explicitPath.empty()) {
        return absolute(explicitPath, Source::Explicit);
    }
    if (std::string_view dir = Environment("BREAKROOM_DATA_DIR"); !dir.empty()) {
        return absolute(fs::path(dir), Source::DataDirVariable);
    }
    // An unset variable gives an empty path, which is not absolute, so this one test skips unset,
    // empty and relative values alike.
    if (fs::path xdg(Environment("XDG_DATA_HOME")); xdg.is_absolute()) {
        return DataDirectory((xdg / "breakroom").lexically_normal(), Source::XdgDataHome);
    }
    if (std::string_view home = Environment("HOME"); !home.empty()) {
        return absolute(fs::path(home) / ".local" / "share" / "breakroom", Source::Home);
    }
    return engine::Error{
        "no persistent-data folder: none of --data-dir, BREAKROOM_DATA_DIR, XDG_DATA_HOME "
        "(absolute) or HOME is set"};
}

std::optional<DataDirectory> DataDirectory::Open(const fs::path& explicitPath, engine::Log& log) {
    auto resolved = Resolve(explicitPath);
    if (!resolved) {
        log.Error("data folder: {}", resolved.ErrorMessage());
        return std::nullopt;
    }
    std::optional<DataDirectory> dir = std::move(*resolved);
    std::error_code ec;
    fs::create_directories(dir->Path(), ec);
    // The return value of create_directories is also false when the folder already exists, so only
    // the error code tells a failure.
    if (ec) {
        log.Error("data folder: cannot create {} (from {}): {}", dir->Path().string(),
                  ToString(dir->From()), ec.message());
        return std::nullopt;
    }
    if (!fs::is_directory(dir->Path(), ec)) {
        log.Error("data folder: {} (from {}) is not a folder", dir->Path().string(),
                  ToString(dir->From()));
        return std::nullopt;
    }
    return dir;
}

}  // namespace breakroom::platform::store

/*
 * Decides once, in the constructor, whether the run owns its data folder; an empty _temporary
 * records that it does not, and both the destructor and Notice go by that.
 */
#include "app/DataFolder.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

namespace breakroom::app {

namespace fs = std::filesystem;

namespace {

bool DataDirVariableSet() {
    const char* v = std::getenv("BREAKROOM_DATA_DIR");
    return v && *v;
}

}  // namespace

RunDataFolder::RunDataFolder(const CommonOptions& common, std::string_view label)
    : _options(common) {
    if (!_options.dataDir.empty() || DataDirVariableSet())
        return;
    static std::atomic<int> counter{0};
    _temporary =
        fs::temp_directory_path() / fmt::format("breakroom-{}-{}-{}", label, ::getpid(), counter++);
    std::error_code ec;
    // Process ids recur, so a leftover folder of the same name is cleared before use; the
    // error-code form, here and in the destructor, reports failure without throwing.
    fs::remove_all(_temporary, ec);
    _options.dataDir = _temporary.string();
}

RunDataFolder::~RunDataFolder() {
    if (_temporary.empty())
        return;
    std::error_code ec;
    fs::remove_all(_temporary, ec);
}

std::string RunDataFolder::Notice() const {
    if (temporary())
        return "data: a fresh temporary folder, removed at the end (--data-dir D keeps what the "
               "run stores)";
    return "data: " +
           (_options.dataDir.empty() ? std::string("$BREAKROOM_DATA_DIR") : _options.dataDir);
}

}  // namespace breakroom::app

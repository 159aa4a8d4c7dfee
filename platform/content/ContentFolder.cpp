/*
 * Picks the folder that content is loaded from and returns a failed pick as an error.
 * DefaultContentFolderSearch gathers the candidate places, and FindContentFolder tries them in
 * order: a given folder settles the result either way, while the other two fall through when they
 * don't fit. An empty path in the search means that place is skipped and left out of the message.
 */
#include "platform/content/ContentFolder.h"

#include <fmt/format.h>

#ifndef BREAKROOM_SOURCE_CONTENT_DIR
#define BREAKROOM_SOURCE_CONTENT_DIR ""
#endif

namespace breakroom::platform::content {

namespace fs = std::filesystem;

ContentFolderSearch DefaultContentFolderSearch(std::string given) {
    ContentFolderSearch search;
    search.given = std::move(given);
    std::error_code ec;
    // On Linux this link names the running binary; when it can't be read, executableFolder stays
    // empty and that place is skipped.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        search.executableFolder = exe.parent_path();
    search.sourceFolder = BREAKROOM_SOURCE_CONTENT_DIR;
    return search;
}

bool IsContentFolder(const fs::path& folder) {
    std::error_code ec;
    for (const char* kind : {"scenes", "templates", "assets"}) {
        // With an error code passed, a missing or unreadable folder counts as not there instead of
        // throwing.
        if (fs::is_directory(folder / kind, ec))
            return true;
    }
    return false;
}

engine::Result<fs::path> FindContentFolder(const ContentFolderSearch& search) {
    std::error_code ec;
    if (!search.given.empty()) {
        fs::path given = search.given;
        if (fs::is_directory(given, ec))
            return given;
        return engine::Error{fmt::format(
            "the content folder \"{}\" given with --content-dir does not exist", search.given)};
    }
    std::string looked;
    if (!search.executableFolder.empty()) {
        // A build folder may hold a "content" folder of its own (the content module's build
        // output): only one with content in it counts.
        fs::path beside = search.executableFolder / "content";
        if (IsContentFolder(beside))
            return beside;
        looked += ' ';  // (appended apart: GCC 12 warns falsely on " " + string at -O3)
        looked += beside.string();
    }
    if (!search.sourceFolder.empty()) {
        if (fs::is_directory(search.sourceFolder, ec))
            return search.sourceFolder;
        looked += ' ';
        looked += search.sourceFolder.string();
    }
    return engine::Error{
        fmt::format("no content folder found (looked at:{}); give one with --content-dir",
                    looked.empty() ? " nothing" : looked)};
}

}  // namespace breakroom::platform::content

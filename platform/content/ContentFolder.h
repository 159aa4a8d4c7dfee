#pragma once
// Finding the content folder: the folder given on the command line (--content-dir), else a
// "content" folder next to the executable (an installed game), else the source tree's own
// content/ (a developer's build).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"

namespace breakroom::platform::content {

struct ContentFolderSearch {
    std::string given;                       // --content-dir; empty when not given
    std::filesystem::path executableFolder;  // where the running program lives
    std::filesystem::path sourceFolder;      // the source tree's content/
};

// The places looked at by default: the running program's folder and the source tree's
// content/ that this build was made from.
ContentFolderSearch DefaultContentFolderSearch(std::string given = {});

// Whether a folder holds content: a "scenes", "templates" or "assets" folder in it.
bool IsContentFolder(const std::filesystem::path& folder);

// The first of the search's places that is a folder (beside the executable: a content
// folder). A given folder that does not exist is an
// error (it is never silently replaced by another), and so is finding no folder at all.
engine::Result<std::filesystem::path> FindContentFolder(const ContentFolderSearch& search);

}  // namespace breakroom::platform::content

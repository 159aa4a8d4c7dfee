/*
 * Writes a text file below the temporary folder, making the folders on its path first so the open
 * can succeed.
 */
#include "tests/platform/content/ContentFixture.h"

#include <fstream>

namespace breakroom::platform::content::testing {

void TempFolder::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = _path / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

}  // namespace breakroom::platform::content::testing

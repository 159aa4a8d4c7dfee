// Where the content folder is looked for: the given folder, else next to the executable,
// else the source tree's content/.

#include "platform/content/ContentFolder.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::content::testing {
namespace {

namespace fs = std::filesystem;

// One row of the lookup table. The flags say which folders the test creates and whether a folder
// is named; `besideEmpty` comes last with a default so that rows may leave it out.
struct FolderCase {
    const char* what;
    bool given, givenExists, besideExecutable, sourceExists;
    // Does two jobs: the three words pick the path to compare with, and other text is looked for
    // inside the error message.
    const char* expected;  // "given", "beside", "source", or an error's text
    // The folder beside the executable holds no content (a build folder's own "content").
    bool besideEmpty = false;
};

const FolderCase kFolderCases[] = {
    {"given wins", true, true, true, true, "given"},
    {"a missing given folder is an error, not a fallback", true, false, true, true,
     "given with --content-dir does not exist"},
    {"beside the executable", false, false, true, true, "beside"},
    {"the source tree last", false, false, false, true, "source"},
    {"an empty folder beside the executable is not content", false, false, true, true, "source",
     true},
    {"nowhere", false, false, false, false, "no content folder found (looked at:"},
};

class ContentFolderLookup : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ContentFolderLookup, FindsTheRightFolder) {
    const FolderCase& c = GetParam();
    TempFolder root;
    // Made in each case, so the executable's folder exists even in the rows where it holds no
    // content.
    fs::create_directories(root.Path() / "bin");
    if (c.givenExists)
        fs::create_directories(root.Path() / "mine");
    // With `besideEmpty` the last part is empty, so only bin/content itself is made, without the
    // scenes folder that makes it count as content.
    if (c.besideExecutable)
        fs::create_directories(root.Path() / "bin" / "content" / (c.besideEmpty ? "" : "scenes"));
    if (c.sourceExists)
        fs::create_directories(root.Path() / "src" / "content");
    ContentFolderSearch search{
        .given = c.given ? (root.Path() / "mine").string() : std::string(),
        .executableFolder = root.Path() / "bin",
        .sourceFolder = root.Path() / "src" / "content",
    };
    auto found = FindContentFolder(search);
    // The message is read only when the lookup failed; a found folder leaves it empty.
    const std::string error = found ? std::string() : found.ErrorMessage();
    const std::string expected = c.expected;
    if (expected == "given" || expected == "beside" || expected == "source") {
        ASSERT_TRUE(found) << error;
        fs::path want = expected == "given"    ? root.Path() / "mine"
                        : expected == "beside" ? root.Path() / "bin" / "content"
                                               : root.Path() / "src" / "content";
        EXPECT_EQ(*found, want);
    } else {
        EXPECT_FALSE(found);
        // A part of the message is enough, so a row need not repeat the temporary path, which
        // differs on each run.
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ContentFolderLookup, ::testing::ValuesIn(kFolderCases),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "given wins" becomes "given_wins". Two rows must not end
                             // up with the same name after this.
                             std::string name;
                             for (char ch : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// Looks at the real disk, not a temporary folder, so it needs the source tree's content folder to
// be there when the test runs.
TEST(ContentFolderDefaults, LookBesideTheRunningProgramAndInTheSourceTree) {
    ContentFolderSearch search = DefaultContentFolderSearch("given");
    EXPECT_EQ(search.given, "given");
    EXPECT_TRUE(fs::exists(search.executableFolder));
    EXPECT_EQ(search.sourceFolder.filename(), "content");
    EXPECT_TRUE(fs::is_directory(search.sourceFolder));
}

}  // namespace
}  // namespace breakroom::platform::content::testing

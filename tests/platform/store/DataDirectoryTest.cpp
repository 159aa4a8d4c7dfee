/*
 * Checks how DataDirectory picks its folder from an explicit path or environment variables, and
 * how it creates that folder or reports why it can't. The choice is tested with a table of cases,
 * each run with the three variables set as the row says. Opening is tested on real paths in a
 * temporary folder, with the log captured to read the errors. Environment guards the process-wide
 * variables, so it must exist before a test changes them.
 */
#include "platform/store/DataDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>

#include "tests/platform/store/TempFolder.h"

namespace breakroom::platform::store {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Source = DataDirectory::Source;

// Sets the variables the folder is chosen from for one test and puts them back afterwards.
class Environment {
public:
    // The position of a name here is also its position in `_saved`.
    static constexpr std::array<const char*, 3> kNames = {"BREAKROOM_DATA_DIR", "XDG_DATA_HOME",
                                                          "HOME"};
    Environment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (const char* value = getenv(kNames[i])) {
                // Copied into a string, because the pointer from getenv may become invalid once
                // the variable is changed. A variable that is not set stays empty in `_saved`.
                _saved[i] = value;
            }
        }
    }
    ~Environment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            // A variable that was unset before is removed again, not left as an empty string.
            Set(kNames[i], _saved[i]);
        }
    }
    // A copy would restore the variables a second time, at the wrong moment.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // Nothing removes the variable, while an empty string sets it to empty. The cases need both,
    // as the two states are different inputs to Resolve.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::array<std::optional<std::string>, kNames.size()> _saved;
};

struct ResolveCase {
    const char* name;
    std::string explicitPath;
    std::optional<std::string> dataDir, xdgDataHome, home;
    // Nothing: no folder can be chosen.
    std::optional<std::string> expected;
    // Not compared when no folder is expected.
    Source source = Source::Explicit;
};

// GoogleTest finds this by argument type and shows the case's name in place of the raw bytes of
// the struct.
void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirectoryResolveTest : public ::testing::TestWithParam<ResolveCase> {
protected:
    // Built before the test body and destroyed after it, so each case restores the variables even
    // when an assertion ends it early.
    Environment environment;
};

TEST_P(DataDirectoryResolveTest, ChoosesTheFirstSetSource) {
    const ResolveCase& c = GetParam();
    Environment::Set("BREAKROOM_DATA_DIR", c.dataDir);
    Environment::Set("XDG_DATA_HOME", c.xdgDataHome);
    Environment::Set("HOME", c.home);
    const auto dir = DataDirectory::Resolve(c.explicitPath);
    if (!c.expected) {
        ASSERT_FALSE(dir);
        // The message has to name a variable the user can set.
        EXPECT_THAT(dir.ErrorMessage(), ::testing::HasSubstr("HOME"));
        return;
    }
    ASSERT_TRUE(dir) << dir.ErrorMessage();
    // The expected path is normalised the same way, so "data" stands for that folder under the
    // current directory, whatever it is. "saves/../data" has to reduce to it without a "saves"
    // folder existing.
    EXPECT_EQ(dir->Path(), fs::absolute(*c.expected).lexically_normal());
    EXPECT_EQ(dir->From(), c.source);
}

// In the rows, {} leaves a variable unset and "" sets it to empty. The last row uses both, and
// neither may count as a source.
INSTANTIATE_TEST_SUITE_P(
    Order, DataDirectoryResolveTest,
    ::testing::Values(
        ResolveCase{"ExplicitFirst", "/x/cli", "/x/env", "/x/xdg", "/x/home", "/x/cli",
                    Source::Explicit},
        ResolveCase{"RelativeExplicitIsMadeAbsolute",
                    "saves/../data",
                    {},
                    {},
                    "/x/home",
                    "data",
                    Source::Explicit},
        ResolveCase{"DataDirVariable", "", "/x/env", "/x/xdg", "/x/home", "/x/env",
                    Source::DataDirVariable},
        ResolveCase{
            "XdgDataHome", "", {}, "/x/xdg", "/x/home", "/x/xdg/breakroom", Source::XdgDataHome},
        ResolveCase{"EmptyDataDirCountsAsUnset", "", "", "/x/xdg", "/x/home", "/x/xdg/breakroom",
                    Source::XdgDataHome},
        ResolveCase{"RelativeXdgIsIgnored",
                    "",
                    {},
                    "rel/xdg",
                    "/x/home",
                    "/x/home/.local/share/breakroom",
                    Source::Home},
        ResolveCase{"Home", "", {}, {}, "/x/home", "/x/home/.local/share/breakroom", Source::Home},
        ResolveCase{"NothingSet", "", {}, "", {}, {}}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return info.param.name; });

class DataDirectoryOpenTest : public ::testing::Test {
protected:
    DataDirectoryOpenTest() { log.SetConsole(false); }

    testing::TempFolder folder;
    engine::Log log;
    // Declared after the log it is built from: members are initialised in this order and destroyed
    // in reverse.
    engine::LogCapture capture{log};
};

TEST_F(DataDirectoryOpenTest, CreatesAMissingFolderWithItsParents) {
    const fs::path wanted = folder.Path() / "a" / "b" / "breakroom";
    const std::optional<DataDirectory> dir = DataDirectory::Open(wanted, log);
    ASSERT_TRUE(dir);
    EXPECT_EQ(dir->Path(), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(DataDirectory::Open(wanted, log)) << "an existing folder is fine";
}

TEST_F(DataDirectoryOpenTest, AFileInTheWayIsAnErrorNamingThePath) {
    const fs::path blocker = folder.Path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    // A regular file as the parent makes creating the folder impossible. The error must name the
    // wanted folder, not just the blocker, and the option that chooses another one.
    EXPECT_FALSE(DataDirectory::Open(blocker / "breakroom", log));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (blocker / "breakroom").string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "--data-dir"));
}

TEST_F(DataDirectoryOpenTest, NoSourceIsAnError) {
    // The test's own guard, since this fixture has none.
    Environment environment;
    for (const char* name : Environment::kNames) {
        Environment::Set(name, std::nullopt);
    }
    EXPECT_FALSE(DataDirectory::Open({}, log));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no persistent-data folder"));
}

}  // namespace
}  // namespace breakroom::platform::store

// Whole-file reads and crash-safe writes: a failed save leaves the previous file as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "platform/serial/FileIO.h"

namespace breakroom::platform::serial {
namespace {

namespace fs = std::filesystem;

class FileIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "breakroom-fileio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    fs::path Path(const char* name) const { return _folder / name; }

    std::vector<fs::path> Entries() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(_folder)) {
            names.push_back(e.path().filename());
        }
        return names;
    }

    fs::path _folder;
};

const std::vector<std::uint8_t> kOld = {1, 2, 3};
const std::vector<std::uint8_t> kNew = {9, 8, 7, 6, 5};

TEST_F(FileIOTest, WriteReplacesTheFileAndLeavesNothingElse) {
    const fs::path path = Path("gameData.sv");
    ASSERT_TRUE(WriteFileAtomically(path, kOld));
    ASSERT_TRUE(WriteFileAtomically(path, kNew));
    auto read = ReadWholeFile(path);
    ASSERT_TRUE(read) << read.GetError().message;
    EXPECT_EQ(*read, kNew);
    EXPECT_EQ(Entries(), std::vector<fs::path>{"gameData.sv"});
}

TEST_F(FileIOTest, AFailedWriteKeepsThePreviousFile) {
    const fs::path path = Path("gameData.sv");
    ASSERT_TRUE(WriteFileAtomically(path, kOld));
    // The temporary file cannot be created where a folder of its name stands.
    fs::create_directory(Path("gameData.sv.tmp"));
    auto failed = WriteFileAtomically(path, kNew);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.GetError().message.find("gameData.sv.tmp"), std::string::npos)
        << failed.GetError().message;
    EXPECT_EQ(*ReadWholeFile(path), kOld);
}

TEST_F(FileIOTest, AFailedRenameRemovesTheTemporaryFile) {
    // The target is a non-empty folder, which a file cannot replace.
    const fs::path path = Path("save");
    fs::create_directory(path);
    std::ofstream(path / "keep") << "x";
    auto failed = WriteFileAtomically(path, kNew);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.GetError().message.find("cannot replace"), std::string::npos)
        << failed.GetError().message;
    EXPECT_FALSE(fs::exists(Path("save.tmp")));
    EXPECT_TRUE(fs::exists(path / "keep"));
}

TEST_F(FileIOTest, EmptyFilesReadAsEmpty) {
    const fs::path path = Path("empty");
    ASSERT_TRUE(WriteFileAtomically(path, {}));
    auto read = ReadWholeFile(path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

TEST_F(FileIOTest, UnreadableFilesAreNamedInTheError) {
    ASSERT_TRUE(WriteFileAtomically(Path("big"), kNew));
    struct Case {
        const char* name;
        Result<std::vector<std::uint8_t>> result;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", ReadWholeFile(Path("missing")), "cannot open"},
        {"a folder", ReadWholeFile(_folder), "not a regular file"},
        {"too large", ReadWholeFile(Path("big"), 4), "holds 5 bytes, more than the 4 allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.result);
        EXPECT_NE(c.result.GetError().message.find(c.message), std::string::npos)
            << c.result.GetError().message;
        EXPECT_NE(c.result.GetError().message.find(_folder.string()), std::string::npos);
    }
    EXPECT_TRUE(ReadWholeFile(Path("big"), 5));
}

TEST_F(FileIOTest, RemoveAndExists) {
    const fs::path path = Path("gameData.sv");
    EXPECT_FALSE(FileExists(path));
    auto missing = RemoveFile(path);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.GetError().message.find("cannot delete"), std::string::npos);
    ASSERT_TRUE(WriteFileAtomically(path, kOld));
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(_folder));
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(FileExists(path));
}

}  // namespace
}  // namespace breakroom::platform::serial

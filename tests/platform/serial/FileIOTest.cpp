// Whole-file reads and crash-safe writes: a failed save leaves the previous file as it was.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "platform/serial/FileIO.h"

namespace breakroom::platform::serial {
namespace {

namespace fs = std::filesystem;

// Gives each test a new folder of its own and removes it afterwards, so a test can check the
// folder's exact contents and notice any leftover temporary file.
class FileIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in place, so pattern holds the real folder name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "breakroom-fileio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override {
        // The overload with an error code doesn't throw on a file system error, so a failed
        // clean-up won't fail the test.
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    fs::path Path(const char* name) const { return _folder / name; }

    // Bare file names in whatever order the file system gives, so compare the whole list only when
    // one entry is expected.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(_folder)) {
            names.push_back(e.path().filename());
        }
        return names;
    }

    fs::path _folder;
};

// The two differ in length as well as content, so leftover bytes of one can't pass for the other.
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
    // A name the file system takes, whose temporary name ("<name>.tmp-XXXXXX") is too long.
    const std::string longName(250, 's');
    // 250 characters fit the usual limit of 255 for a name, but the temporary's suffix adds 11,
    // and 261 do not.
    const fs::path path = Path(longName.c_str());
    // Written directly, because WriteFileAtomically can't create its temporary file for this name.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kOld.data()), 3);
    auto failed = WriteFileAtomically(path, kNew);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.GetError().message.find("cannot create"), std::string::npos)
        << failed.GetError().message;
    EXPECT_EQ(*ReadWholeFile(path), kOld);
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(FileIOTest, AFailedRenameRemovesTheTemporaryFile) {
    // The target is a non-empty folder, which a file cannot replace.
    const fs::path path = Path("save");
    fs::create_directory(path);
    // The file makes the folder non-empty and, by surviving, shows that the failed write left the
    // folder's contents alone.
    std::ofstream(path / "keep") << "x";
    auto failed = WriteFileAtomically(path, kNew);
    ASSERT_FALSE(failed);
    // "cannot replace", unlike "cannot create" above, shows that the write got as far as the
    // rename, when a temporary file already existed and had to be removed.
    EXPECT_NE(failed.GetError().message.find("cannot replace"), std::string::npos)
        << failed.GetError().message;
    EXPECT_EQ(Entries(), std::vector<fs::path>{"save"}) << "no temporary file is left";
    EXPECT_TRUE(fs::exists(path / "keep"));
}

TEST_F(FileIOTest, WritersOfOneFileAtOnceLeaveOneOfTheirFilesWhole) {
    // Two processes (a second game, `breakroom save set` beside the game) save the same file
    // at once: every write succeeds, a reader only ever sees one writer's whole file, and
    // nothing is left beside it.
    const fs::path path = Path("gameData.sv");
    // Different sizes and fill bytes, so a mixed or cut-off file equals neither.
    const std::vector<std::uint8_t> a(4096, 0xAA), b(8192, 0xBB);
    // The file must exist before the reader starts, because a failed read counts as torn too.
    ASSERT_TRUE(WriteFileAtomically(path, a));
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0}, torn{0};
    auto writer = [&](const std::vector<std::uint8_t>& bytes) {
        for (int i = 0; i < 200; ++i)
            if (!WriteFileAtomically(path, bytes))
                ++failures;
    };
    std::thread reader([&] {
        while (!stop) {
            auto read = ReadWholeFile(path);
            if (!read || (*read != a && *read != b))
                ++torn;
        }
    });
    // std::thread copies its arguments, so cref passes the vectors by reference; they outlive both
    // threads, which are joined below.
    std::thread first(writer, std::cref(a)), second(writer, std::cref(b));
    first.join();
    second.join();
    // Set after both writers are done, so the reader keeps checking for as long as they write.
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(Entries(), std::vector<fs::path>{"gameData.sv"});
}

TEST_F(FileIOTest, OnlyStaleTemporariesOfTheFileAreRemoved) {
    const fs::path path = Path("gameData.sv");
    for (const char* name : {"gameData.sv.tmp-aaaaaa", "gameData.sv.tmp-bbbbbb", "other.tmp-cccccc",
                             "gameData.sv.tmp-toolong"})
        std::ofstream(Path(name)) << "x";
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // Three of the four are made five minutes old. Of these, one belongs to another file and one
    // has seven characters after "tmp-" instead of six, which leaves "aaaaaa" as the one to
    // remove.
    for (const char* name :
         {"gameData.sv.tmp-aaaaaa", "other.tmp-cccccc", "gameData.sv.tmp-toolong"})
        fs::last_write_time(Path(name), old);
    // The count also covers "toolong", which has no check of its own below: removing it as well
    // would make this 2.
    EXPECT_EQ(RemoveStaleTemporaries(path), 1);
    EXPECT_FALSE(fs::exists(Path("gameData.sv.tmp-aaaaaa")));
    EXPECT_TRUE(fs::exists(Path("gameData.sv.tmp-bbbbbb"))) << "a recent one may be in use";
    EXPECT_TRUE(fs::exists(Path("other.tmp-cccccc")));
}

TEST_F(FileIOTest, EmptyFilesReadAsEmpty) {
    const fs::path path = Path("empty");
    // An empty file is a valid result, distinct from a failed read.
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
    // The reads run while this list is built, so "big" must already be there with its 5 bytes.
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
        // Whatever the cause, the message must also name the path.
        EXPECT_NE(c.result.GetError().message.find(_folder.string()), std::string::npos);
    }
    // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4.
    EXPECT_TRUE(ReadWholeFile(Path("big"), 5));
}

TEST_F(FileIOTest, RemoveAndExists) {
    const fs::path path = Path("gameData.sv");
    EXPECT_FALSE(FileExists(path));
    // Deleting a file that isn't there is an error, not a silent success.
    auto missing = RemoveFile(path);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.GetError().message.find("cannot delete"), std::string::npos);
    ASSERT_TRUE(WriteFileAtomically(path, kOld));
    EXPECT_TRUE(FileExists(path));
    // The folder is there, but FileExists doesn't count a folder as a file.
    EXPECT_FALSE(FileExists(_folder));
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(FileExists(path));
}

}  // namespace
}  // namespace breakroom::platform::serial

// The background writer: writes from several threads all land, the newest content of a path
// wins, and failures are reported once.

#include "platform/serial/BackgroundFileWriter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/serial/FileIO.h"

namespace breakroom::platform::serial {
namespace {

namespace fs = std::filesystem;

TEST(BackgroundFileWriter, WritesFromManyThreadsLandAndTheNewestOfAPathWins) {
    // mkdtemp writes the final name over the X characters, so it needs a string it can modify.
    std::string pattern = (fs::temp_directory_path() / "breakroom-writer-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    {
        BackgroundFileWriter writer;
        std::vector<std::thread> threads;
        for (std::uint8_t t = 0; t < 4; ++t) {
            // t is captured by value because the loop changes it while the threads are running.
            threads.emplace_back([&, t] {
                for (std::uint8_t i = 0; i < 100; ++i) {
                    // One thread writes each "own" file, in order, so its final content must be
                    // {t, 99}. The shared file may end with any thread's bytes, but the last write
                    // overall is some thread's last, so its second byte is 99.
                    writer.Write(folder / ("own-" + std::to_string(t)), {t, i});
                    writer.Write(folder / "shared", {t, i});
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        // All threads are joined first, so every write has been handed over before the flush.
        EXPECT_TRUE(writer.Flush().empty());
        EXPECT_EQ(writer.Pending(), 0u);
        for (std::uint8_t t = 0; t < 4; ++t)
            EXPECT_EQ(*ReadWholeFile(folder / ("own-" + std::to_string(t))),
                      (std::vector<std::uint8_t>{t, 99}));
        EXPECT_EQ(ReadWholeFile(folder / "shared")->at(1), 99) << "a last write of some thread";

        // A folder with something in it can't be replaced by a file, so this write fails while the
        // one after it must not add an error.
        fs::create_directories(folder / "blocked" / "inside");
        writer.Write(folder / "blocked", {1});
        writer.Write(folder / "later", {2});
        auto errors = writer.Flush();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find("blocked"), std::string::npos) << errors[0].message;
        EXPECT_TRUE(writer.Flush().empty()) << "each failure is reported once";
        // Left unflushed on purpose: the destructor has to write it.
        writer.Write(folder / "at-the-end", {3});
    }  // the writer's end finishes what was handed over
    EXPECT_EQ(*ReadWholeFile(folder / "at-the-end"), std::vector<std::uint8_t>{3});
    fs::remove_all(folder);
}

}  // namespace
}  // namespace breakroom::platform::serial

// Crash-safe file writes held against SIGKILL and against a second writer: after a writer is
// killed at a random moment, the file holds a whole save no older than the last one
// acknowledged; two processes saving one file at once never fail and never tear it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/serial/FileIO.h"
#include "tests/platform/store/KillTrial.h"

namespace breakroom::platform::serial {
namespace {

namespace fs = std::filesystem;

// A save of `n`: the number, 16 KiB derived from it, and the number again, so a torn or mixed
// file is told apart from a whole one.
std::vector<std::uint8_t> SaveOf(std::int64_t n) {
    std::vector<std::uint8_t> bytes(16 * 1024 + 16);
    std::memcpy(bytes.data(), &n, 8);
    for (std::size_t i = 8; i + 8 < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((n * 31 + static_cast<std::int64_t>(i)) & 0xFF);
    std::memcpy(bytes.data() + bytes.size() - 8, &n, 8);
    return bytes;
}

// The number of a whole save, or -1 when the bytes are not one.
std::int64_t ReadSave(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 16)
        return -1;
    std::int64_t n = 0;
    std::memcpy(&n, bytes.data(), 8);
    return bytes == SaveOf(n) ? n : -1;
}

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "breakroom-save-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
};

TEST(SaveKill, AKilledSaverLeavesTheLastAcknowledgedSaveOrANewerOneWhole) {
    const int trials = breakroom::testing::KillTrialCount(200);
    Folder folder;
    const fs::path file = folder.path / "gameData.sv";
    ASSERT_TRUE(WriteFileAtomically(file, SaveOf(0)));
    std::mt19937 random(7);
    std::int64_t last = 0;
    int lost = 0, unreadable = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const std::int64_t first = last + 1;
        auto acks = breakroom::testing::RunKilledWriter(
            [&](const auto& ack) {
                for (std::int64_t n = first;; ++n)
                    if (WriteFileAtomically(file, SaveOf(n)))
                        ack(n);
            },
            std::chrono::microseconds(trial % 10 == 0 ? 50000 : 6000), random);
        auto bytes = ReadWholeFile(file);
        const std::int64_t found = bytes ? ReadSave(*bytes) : -1;
        if (found < 0) {
            ++unreadable;
            continue;
        }
        const std::int64_t acknowledged = acks.empty() ? last : acks.back();
        if (found < acknowledged)
            ++lost;
        last = std::max(found, acknowledged);
    }
    std::printf("kill trials (saves): %d trials, %d lost, %d unreadable\n", trials, lost,
                unreadable);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unreadable, 0);
}

TEST(SaveKill, TwoProcessesSavingOneFileAtOnceNeverFailOrTearIt) {
    Folder folder;
    const fs::path file = folder.path / "gameData.sv";
    ASSERT_TRUE(WriteFileAtomically(file, SaveOf(1)));
    const int saves = breakroom::testing::KillTrialCount(200);
    std::vector<pid_t> writers;
    for (std::int64_t who = 1; who <= 2; ++who) {
        const pid_t child = ::fork();
        if (child == 0) {
            int failures = 0;
            for (int i = 0; i < saves; ++i)
                failures += WriteFileAtomically(file, SaveOf(who)) ? 0 : 1;
            ::_exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(child);
    }
    // Read while both write, until both have ended.
    std::vector<int> status(writers.size(), -1);
    int torn = 0;
    for (bool running = true; running;) {
        running = false;
        for (std::size_t i = 0; i < writers.size(); ++i) {
            if (status[i] == -1 && ::waitpid(writers[i], &status[i], WNOHANG) == 0) {
                status[i] = -1;
                running = true;
            }
        }
        auto bytes = ReadWholeFile(file);
        if (!bytes || ReadSave(*bytes) < 1)
            ++torn;
    }
    EXPECT_EQ(torn, 0);
    for (int s : status)
        EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << "a writer's save failed";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left";
}

}  // namespace
}  // namespace breakroom::platform::serial

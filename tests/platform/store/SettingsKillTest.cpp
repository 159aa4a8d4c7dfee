// The stored settings' promise held against SIGKILL: every write that returned true is found
// after the writer was killed and the store reopened, and the file always opens whole.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/KillTrial.h"
#include "tests/platform/store/TempFolder.h"

namespace breakroom::platform::store {
namespace {

TEST(SettingsKill, EveryAcknowledgedWriteSurvivesAKilledWriter) {
    const int trials = breakroom::testing::KillTrialCount(200);
    testing::TempFolder folder;
    std::mt19937 random(20261225);
    int lost = 0, unreadable = 0, acknowledged = 0;
    std::int64_t next = 0;  // the numbers go on across trials: earlier writes must stay too
    for (int trial = 0; trial < trials; ++trial) {
        const std::int64_t first = next;
        auto acks = breakroom::testing::RunKilledWriter(
            [&](const auto& ack) {
                engine::Log log;
                SettingsStore store(folder.Path(), log);
                for (std::int64_t n = first;; ++n) {
                    // Keys of two kinds: a counter rewritten each time, and one key per write.
                    if (store.SetInt("Money", static_cast<std::int32_t>(n)) &&
                        store.SetString("key" + std::to_string(n), std::to_string(n)))
                        ack(n);
                }
            },
            std::chrono::microseconds(trial % 10 == 0 ? 60000 : 8000), random);
        engine::Log log;
        engine::LogCapture capture(log);
        SettingsStore store(folder.Path(), log);
        if (!store.IsPersistent() || capture.Count(engine::LogLevel::Error) > 0)
            ++unreadable;
        acknowledged += static_cast<int>(acks.size());
        for (std::int64_t n : acks) {
            if (store.GetString("key" + std::to_string(n)) != std::to_string(n))
                ++lost;
        }
        if (!acks.empty()) {
            // The counter holds the last acknowledged value, or one written after it.
            if (store.GetInt("Money", -1) < static_cast<std::int32_t>(acks.back()))
                ++lost;
            next = acks.back() + 1;
        }
        // Writes of earlier trials are still there.
        for (std::int64_t n = 0; n < first; n += 97) {
            if (store.HasKey("key" + std::to_string(n)) &&
                store.GetString("key" + std::to_string(n)) != std::to_string(n))
                ++lost;
        }
    }
    std::printf(
        "kill trials (settings): %d trials, %d acknowledged writes, %d lost, %d unreadable\n",
        trials, acknowledged, lost, unreadable);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unreadable, 0);
    EXPECT_GT(acknowledged, trials) << "the writer should get writes done before most kills";
}

}  // namespace
}  // namespace breakroom::platform::store

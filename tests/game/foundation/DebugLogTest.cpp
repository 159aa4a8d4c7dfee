/*
 * Captures what DebugLog writes to a log and compares level and message. ImportantInfo writes in
 * every build, while Info, Warning and Error depend on kWritesDiagnostics, so the second test has
 * two valid outcomes.
 */
#include "game/foundation/DebugLog.h"

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

using platform::engine::LogLevel;

class DebugLogTest : public ::testing::Test {
protected:
    DebugLogTest() { log.SetConsole(false); }
    platform::engine::Log log;
    // Declared after log, because it is built on it and must be destroyed first.
    platform::engine::LogCapture capture{log};
};

TEST_F(DebugLogTest, ImportantInfoAlwaysWritesAndFormatsOnlyWithArguments) {
    DebugLog::ImportantInfo(log, "level {0} of {1}", 3, 7);
    // With no arguments the text is not treated as a format, so its braces come through unchanged.
    DebugLog::ImportantInfo(log, "braces {kept}");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].message, "level 3 of 7");
    EXPECT_EQ(capture.Lines()[1].message, "braces {kept}");
}

TEST_F(DebugLogTest, DevelopmentDiagnosticsWriteOnlyInDevelopmentBuilds) {
    DebugLog::Info(log, "info {}", 1);
    // The colour does not become part of the message, which is still just "tinted".
    DebugLog::Info(log, platform::engine::Color::Red(), "tinted");
    DebugLog::Warning(log, "warning");
    DebugLog::Error(log, "error {}", "x");
    if (!DebugLog::kWritesDiagnostics) {
        EXPECT_TRUE(capture.Lines().empty());
        return;
    }
    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[0].message, "info 1");
    EXPECT_EQ(capture.Lines()[1].message, "tinted");
    EXPECT_EQ(capture.Lines()[2].level, LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[3].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[3].message, "error x");
}

}  // namespace
}  // namespace breakroom::game

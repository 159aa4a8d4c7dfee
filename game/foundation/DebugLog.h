#pragma once
// The game's diagnostics. Info, Warning and Error are for development and write nothing in
// the shipped game (release builds compile them out); ImportantInfo always reaches the log.
// Messages use fmt's notation, which reads positional arguments as "{0}", "{1}" too; a
// message without arguments is written as it stands, braces and all.

#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

class DebugLog {
public:
    DebugLog() = delete;

    // Whether Info, Warning and Error write anything in this build.
    static constexpr bool kWritesDiagnostics = platform::engine::Log::kWritesDebug;

    static void Info([[maybe_unused]] platform::engine::Log& log,
                     [[maybe_unused]] std::string_view message) {
#if !defined(BREAKROOM_NO_DEBUG_LOG)
        log.Info(message);
#endif
    }
    template <typename... Args>
    static void Info([[maybe_unused]] platform::engine::Log& log,
                     [[maybe_unused]] fmt::format_string<Args...> message,
                     [[maybe_unused]] Args&&... args) {
#if !defined(BREAKROOM_NO_DEBUG_LOG)
        log.Info(message, std::forward<Args>(args)...);
#endif
    }
    // The colour tints the message in a coloured console; the text log has no colours, so
    // it writes the message alone.
    template <typename... Args>
    static void Info(platform::engine::Log& log, platform::engine::Color /*colour*/,
                     fmt::format_string<Args...> message, Args&&... args) {
        Info(log, message, std::forward<Args>(args)...);
    }

    static void Warning([[maybe_unused]] platform::engine::Log& log,
                        [[maybe_unused]] std::string_view message) {
#if !defined(BREAKROOM_NO_DEBUG_LOG)
        log.Warning(message);
#endif
    }
    template <typename... Args>
    static void Warning([[maybe_unused]] platform::engine::Log& log,
                        [[maybe_unused]] fmt::format_string<Args...> message,
                        [[maybe_unused]] Args&&... args) {
#if !defined(BREAKROOM_NO_DEBUG_LOG)
        log.Warning(message, std::forward<Args>(args)...);
#endif
    }

    static void Error([[maybe_unused]] platform::engine::Log& log,
                      [[maybe_unused]] std::string_view message) {
#if !defined(BREAKROOM_NO_DEBUG_LOG)
        log.Error(message);
#endif
    }
    template <typename... Args>
    static void Error([[maybe_unused]] platform::engine::Log& log,
                      [[maybe_unused]] fmt::format_string<Args...> message,
                      [[maybe_unused]] Args&&... args) {
#if !defined(BREAKROOM_NO_DEBUG_LOG)
        log.Error(message, std::forward<Args>(args)...);
#endif
    }

    static void ImportantInfo(platform::engine::Log& log, std::string_view message) {
        log.Info(message);
    }
    template <typename... Args>
    static void ImportantInfo(platform::engine::Log& log, fmt::format_string<Args...> message,
                              Args&&... args) {
        log.Info(message, std::forward<Args>(args)...);
    }
};

}  // namespace breakroom::game

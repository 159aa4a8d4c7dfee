#pragma once
// The engine log: info, warnings and errors, delivered to every attached sink.
// Game code writes failures here and goes on; tests attach a LogCapture to read them.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace breakroom::platform::engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Log();

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args>
    void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Debug diagnostics: written like Info in development builds, compiled out of
    // release builds (the shipped game writes nothing for them). kWritesDebug says which this
    // build is, for code and tests that look for a diagnostic.
#if defined(BREAKROOM_NO_DEBUG_LOG)
    static constexpr bool kWritesDebug = false;
#else
    static constexpr bool kWritesDebug = true;
#endif
    template <typename... Args>
    void Debug([[maybe_unused]] fmt::format_string<Args...> f, [[maybe_unused]] Args&&... args) {
#if !defined(BREAKROOM_NO_DEBUG_LOG)
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
#endif
    }

    template <typename... Args>
    void DebugWarning([[maybe_unused]] fmt::format_string<Args...> f,
                      [[maybe_unused]] Args&&... args) {
#if !defined(BREAKROOM_NO_DEBUG_LOG)
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
#endif
    }
    template <typename... Args>
    void DebugError([[maybe_unused]] fmt::format_string<Args...> f,
                    [[maybe_unused]] Args&&... args) {
#if !defined(BREAKROOM_NO_DEBUG_LOG)
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
#endif
    }

    void Write(LogLevel level, std::string_view message);

    // Sinks receive every entry in the order they were added. Returns a token for RemoveSink.
    std::size_t AddSink(Sink sink);
    void RemoveSink(std::size_t token);

    // The console sink writes warnings and errors to stderr (info too when verbose).
    // It is on by default; tests and the headless host may turn it off or make it verbose.
    void SetConsole(bool enabled, bool verbose = false);

private:
    struct Entry {
        std::size_t token;
        Sink sink;
    };
    std::vector<Entry> _sinks;
    std::size_t _nextToken = 1;
    bool _console = true;
    bool _consoleVerbose = false;
};

// Records every entry written to a log while it lives. For tests and tools.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    // True when some entry of the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    Log& _log;
    std::size_t _token;
    std::vector<Line> _lines;
};

}  // namespace breakroom::platform::engine

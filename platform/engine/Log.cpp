/*
 * Sends each log entry to stderr when the console settings allow it, then to the registered sinks
 * in the order they were added. Registration hands out a token, and removal matches on it.
 * LogCapture builds on this: it registers a sink on construction, stores a copy of each entry, and
 * unregisters on destruction.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace breakroom::platform::engine {

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

Log::Log() = default;

void Log::Write(LogLevel level, std::string_view message) {
    if (_console && (level != LogLevel::Info || _consoleVerbose)) {
        // The precision argument bounds the read, since a string_view need not end in a null;
        // ToString returns literals, so plain %s works for the level.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(),
                     static_cast<int>(message.size()), message.data());
    }
    // Index loop: a sink may add or remove sinks while it runs.
    for (std::size_t i = 0; i < _sinks.size(); ++i) {
        // Runs a copy: adding or removing sinks inside the call may move or destroy the stored
        // function.
        Sink sink = _sinks[i].sink;
        sink(level, message);
    }
}

std::size_t Log::AddSink(Sink sink) {
    _sinks.push_back({_nextToken, std::move(sink)});
    return _nextToken++;
}

void Log::RemoveSink(std::size_t token) {
    std::erase_if(_sinks, [token](const Entry& e) { return e.token == token; });
}

void Log::SetConsole(bool enabled, bool verbose) {
    _console = enabled;
    _consoleVerbose = verbose;
}

// The sink captures this and the destructor uses the log, so the log must outlive the capture.
LogCapture::LogCapture(Log& log)
    : _log(log), _token(log.AddSink([this](LogLevel level, std::string_view message) {
          _lines.push_back({level, std::string(message)});
      })) {}

LogCapture::~LogCapture() {
    _log.RemoveSink(_token);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) {
        return l.level == level && l.message.find(text) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(_lines.begin(), _lines.end(),
                                                  [&](const Line& l) { return l.level == level; }));
}

}  // namespace breakroom::platform::engine

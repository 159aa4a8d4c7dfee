#include "platform/analytics/EventFile.h"

#include <system_error>

namespace breakroom::platform::analytics {

EventFile::~EventFile() {
    if (_file)
        std::fclose(_file);
}

bool EventFile::CustomEvent(std::string_view name, const Parameters& parameters) {
    std::lock_guard lock(_mutex);
    if (!_file) {
        // A folder or file that cannot be opened is tried once; every later event is refused
        // at once rather than retried on each one.
        if (_openFailed)
            return false;
        std::error_code ec;
        if (_path.has_parent_path())
            std::filesystem::create_directories(_path.parent_path(), ec);
        _file = std::fopen(_path.c_str(), "ab");
        if (!_file) {
            _openFailed = true;
            return false;
        }
    }
    _line = EventToJsonLine(name, parameters);
    _line.push_back('\n');
    return std::fwrite(_line.data(), 1, _line.size(), _file) == _line.size();
}

void EventFile::Flush() {
    std::lock_guard lock(_mutex);
    if (_file)
        std::fflush(_file);
}

}  // namespace breakroom::platform::analytics

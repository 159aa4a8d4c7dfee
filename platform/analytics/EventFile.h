#pragma once
// An append-only file of analytics events, one JSON line each (newline-delimited JSON), so a
// session can be read with standard tools (`jq`, a log shipper). Opened on the first event in
// append mode; lines are buffered and written out by Flush. Safe to use from several threads.

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/analytics/Receivers.h"

namespace breakroom::platform::analytics {

class EventFile final : public IAnalyticsService {
public:
    explicit EventFile(std::filesystem::path path) : _path(std::move(path)) {}
    ~EventFile() override;
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

    // Appends the event's line; false when the file cannot be opened or written.
    bool CustomEvent(std::string_view name, const Parameters& parameters) override;
    // Writes the buffered lines to the file.
    void Flush() override;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
    std::mutex _mutex;
    std::FILE* _file = nullptr;
    bool _openFailed = false;
    std::string _line;  // reused for each event
};

}  // namespace breakroom::platform::analytics

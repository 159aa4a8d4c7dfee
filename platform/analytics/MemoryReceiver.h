#pragma once
// A receiver that keeps events in memory, for tests and tools: it can be told to refuse
// events, and a test can wait (with a real-time limit) until a number of events arrived,
// since the worker that sends them runs on its own thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/Receivers.h"

namespace breakroom::platform::analytics {

struct RecordedEvent {
    std::string name;
    Parameters parameters;
};

class MemoryReceiver final : public IAnalyticsService {
public:
    bool CustomEvent(std::string_view name, const Parameters& parameters) override;
    void Flush() override;

    // While failing, every event is refused (and counted as refused, not recorded).
    void SetFailing(bool failing);

    std::vector<RecordedEvent> Events() const;
    std::size_t refused() const;
    std::size_t flushes() const;
    // Waits until at least `count` events were recorded or `limit` passed; true if they were.
    bool WaitForEvents(std::size_t count, std::chrono::milliseconds limit) const;
    // Waits until at least `count` events were offered (recorded or refused).
    bool WaitForOffers(std::size_t count, std::chrono::milliseconds limit) const;

private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _arrived;
    std::vector<RecordedEvent> _events;
    std::size_t _refused = 0;
    std::size_t _flushes = 0;
    bool _failing = false;
};

}  // namespace breakroom::platform::analytics

/*
 * Records each accepted event or counts each refused one under a single mutex, then wakes the
 * waiting threads, whose conditions read the same list and counter.
 */
#include "platform/analytics/MemoryReceiver.h"

namespace breakroom::platform::analytics {

bool MemoryReceiver::CustomEvent(std::string_view name, const Parameters& parameters) {
    bool recorded = false;
    {
        std::lock_guard lock(_mutex);
        if (_failing) {
            ++_refused;
        } else {
            _events.push_back({std::string(name), parameters});
            recorded = true;
        }
    }
    // Refusals notify too, because WaitForOffers counts them. The lock is already released, so a
    // woken waiter need not block on it.
    _arrived.notify_all();
    return recorded;
}

void MemoryReceiver::Flush() {
    std::lock_guard lock(_mutex);
    ++_flushes;
}

void MemoryReceiver::SetFailing(bool failing) {
    std::lock_guard lock(_mutex);
    _failing = failing;
}

std::vector<RecordedEvent> MemoryReceiver::Events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

std::size_t MemoryReceiver::refused() const {
    std::lock_guard lock(_mutex);
    return _refused;
}

std::size_t MemoryReceiver::flushes() const {
    std::lock_guard lock(_mutex);
    return _flushes;
}

bool MemoryReceiver::WaitForEvents(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(_mutex);
    return _arrived.wait_for(lock, limit, [&] { return _events.size() >= count; });
}

bool MemoryReceiver::WaitForOffers(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(_mutex);
    // With 2 events recorded and 1 refused, a wait for 3 offers succeeds while WaitForEvents(3)
    // goes on waiting.
    return _arrived.wait_for(lock, limit, [&] { return _events.size() + _refused >= count; });
}

}  // namespace breakroom::platform::analytics

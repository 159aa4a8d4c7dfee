#pragma once
// Collects named analytics events on the main thread and sends them from a worker thread to
// the engine analytics service and, once it has started, the social SDK. Raising an event
// takes the lock, stamps "event_timestamp" (UTC milliseconds) on the event's parameter map,
// and queues the event with a copy of that map, so each occurrence is sent once with its own
// time and the parameters it had when it was raised. A parameter set for an event name stays
// and goes out again with every later occurrence of that name until it is overwritten.
//
// The worker wakes when an event is queued and at least every millisecond, takes the whole
// queue under the lock, and sends outside it, so a send never blocks a frame. A failed send
// is written to the console and dropped: nothing is sent twice. Destroying the manager stops
// the worker after its current pass and joins it; events still queued then are not sent.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/Parameters.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace breakroom::game {

class AnalyticManager : public LazySingleton<AnalyticManager> {
public:
    using Parameters = platform::analytics::Parameters;
    using ParameterValue = platform::analytics::ParameterValue;

    ~AnalyticManager() override;

    // Queues the event with its current parameters and the time now. Returns at once.
    void CustomEvent(std::string_view eventName);
    // Sets each pair on the event's parameters in order, then queues it.
    void CustomEvent(std::string_view eventName,
                     std::span<const std::pair<std::string, ParameterValue>> parameters);
    // Sets (adds or replaces) one parameter of the event name's map.
    void AddEventParameter(std::string_view eventName, std::string_view parameterName,
                           ParameterValue parameterValue);

    // Set by the social SDK's start-up callback.
    bool isSocialSdkInitialized() const {
        return _isSocialSdkInitialized->load(std::memory_order_acquire);
    }
    // Whether the social SDK receives events yet (set a frame after it reported ready).
    bool socialSdkConnected() const {
        return _socialSdk.load(std::memory_order_acquire) != nullptr;
    }
    // Whether the worker is running (false from the moment the manager is told to stop).
    bool working() const { return _working.load(std::memory_order_acquire); }
    // Events sent to the engine analytics service so far (for tools and tests).
    std::uint64_t eventsSent() const { return _eventsSent.load(std::memory_order_relaxed); }

    // UTC milliseconds since the epoch.
    static std::int64_t NowUtcMilliseconds();

    // Told the name of each event queued, on the main thread as it is queued (tools count
    // events with it: the autoplay's ads watched).
    static inline platform::engine::Event<std::string_view> OnEventQueued;

protected:
    void Awake() override;
    void OnDestroy() override;
    // In a build without threads: sends what the frame queued (the worker's job elsewhere).
    void LateUpdate() override;

private:
    struct Occurrence {
        std::string name;
        Parameters parameters;
        // Whether the social SDK was connected when the event was raised: events raised
        // before it started never go to it, however late the worker sends them.
        bool toSocialSdk = false;
    };

    void AddEventParameterLocked(std::string_view eventName, std::string_view parameterName,
                                 ParameterValue parameterValue);
    platform::engine::Routine ConnectSocialSdkWhenReady();
    void StopWorker();
    void Work();
    // Sends the first `count` occurrences of `batch`, then flushes the receivers.
    void SendBatch(const std::vector<Occurrence>& batch, std::size_t count);
    void SendEvent(const std::string& eventName, const Parameters& parameterDictionary,
                   bool toSocialSdk);

    std::recursive_mutex _lock;  // guards _parametersDictionary and pendingEvents
    std::condition_variable_any _eventQueued;
    std::map<std::string, Parameters, std::less<>> _parametersDictionary;
    std::vector<Occurrence> pendingEvents;  // the first _pendingCount are queued
    std::size_t _pendingCount = 0;
    std::vector<Occurrence> _mainLoopBatch;  // without threads: the batch being sent

    std::atomic<bool> _working{false};
    std::thread _workingThread;
    std::atomic<platform::analytics::ISocialSdk*> _socialSdk{nullptr};
    // Shared with the SDK's start-up callback, which may run after this manager is gone.
    std::shared_ptr<std::atomic<bool>> _isSocialSdkInitialized =
        std::make_shared<std::atomic<bool>>(false);
    std::atomic<std::uint64_t> _eventsSent{0};

    // Held for the worker's whole life, so that the receivers outlive it.
    std::shared_ptr<platform::analytics::IAnalyticsService> _service;
    std::shared_ptr<platform::analytics::ISocialSdk> _socialSdkOwner;
    platform::analytics::Analytics* _analytics = nullptr;
};

}  // namespace breakroom::game

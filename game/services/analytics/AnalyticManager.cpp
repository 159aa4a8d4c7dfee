/*
 * Queues analytics events on the calling thread and sends them elsewhere, so the game does not
 * wait for the services. CustomEvent copies an event's name and parameters into a pending slot
 * under _lock; the worker thread, or LateUpdate in a single-threaded build, swaps the whole queue
 * out and sends it with the lock released. The lock guards the parameter dictionary and the queue,
 * while the running flag and the social SDK pointer are atomics read on both sides. Awake must run
 * first, as it fetches the services and starts the sending.
 */
#include "game/services/analytics/AnalyticManager.h"

#include <fmt/format.h>
#include <chrono>
#include <exception>

#include "platform/engine/Build.h"

namespace breakroom::game {

namespace analytics = platform::analytics;

AnalyticManager::~AnalyticManager() {
    // Repeats the stop for a manager destroyed without OnDestroy: destroying a std::thread that is
    // still joinable ends the process. After an earlier stop there is nothing left to join.
    StopWorker();
}

std::int64_t AnalyticManager::NowUtcMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void AnalyticManager::Awake() {
    _analytics = &world().Service<analytics::Analytics>();
    _service = _analytics->service();
    _socialSdkOwner = _analytics->socialSdk();

    if (_socialSdkOwner) {
        // OnInitComplete: the flag is held weakly, so a callback that comes after this manager
        // was destroyed does nothing.
        std::weak_ptr<std::atomic<bool>> flag = _isSocialSdkInitialized;
        _socialSdkOwner->Init([flag] {
            if (auto initialized = flag.lock())
                initialized->store(true, std::memory_order_release);
        });
    }
    StartRoutine(ConnectSocialSdkWhenReady());

    // Set before the thread starts, because Work tests it first and would otherwise return at
    // once.
    _working.store(true, std::memory_order_release);
    // Without threads the queue is sent at the end of each frame instead (LateUpdate).
    if constexpr (platform::engine::kSingleThreaded)
        return;
    _workingThread = std::thread([this] {
        // Nothing escapes the thread's top level: a fault ends the worker with a message
        // instead of ending the process.
        try {
            Work();
        } catch (const std::exception& e) {
            _analytics->Failure(fmt::format("analytics worker stopped by a fault: {}", e.what()));
        } catch (...) {
            _analytics->Failure("analytics worker stopped by an unknown fault");
        }
    });
}

void AnalyticManager::OnDestroy() {
    StopWorker();
}

void AnalyticManager::StopWorker() {
    {
        // Under the lock, so the worker cannot miss the wake-up between its test and its wait.
        std::lock_guard lock(_lock);
        _working.store(false, std::memory_order_release);
    }
    _eventQueued.notify_all();
    // Waits for a batch already being sent to finish. Events still in the queue are not sent,
    // since the worker tests the flag before it takes a new batch.
    if (_workingThread.joinable())
        _workingThread.join();
}

platform::engine::Routine AnalyticManager::ConnectSocialSdkWhenReady() {
    while (!isSocialSdkInitialized())
        co_await platform::engine::WaitFrame();
    // Publishes the pointer only once the SDK has reported that it is ready. Until then the
    // pointer is null and events are queued for the analytics service alone.
    _socialSdk.store(_socialSdkOwner.get(), std::memory_order_release);
}

void AnalyticManager::AddEventParameter(std::string_view eventName, std::string_view parameterName,
                                        ParameterValue parameterValue) {
    std::lock_guard lock(_lock);
    AddEventParameterLocked(eventName, parameterName, std::move(parameterValue));
}

void AnalyticManager::AddEventParameterLocked(std::string_view eventName,
                                              std::string_view parameterName,
                                              ParameterValue parameterValue) {
    // Looks up by view and builds a key string only for a name not seen before. Setting a
    // parameter again replaces its value.
    auto map = _parametersDictionary.find(eventName);
    if (map == _parametersDictionary.end())
        map = _parametersDictionary.emplace(std::string(eventName), Parameters{}).first;
    auto parameter = map->second.find(parameterName);
    if (parameter == map->second.end())
        map->second.emplace(std::string(parameterName), std::move(parameterValue));
    else
        parameter->second = std::move(parameterValue);
}

void AnalyticManager::CustomEvent(std::string_view eventName) {
    {
        std::lock_guard lock(_lock);
        // Stamped when the event is queued, not when it is sent. It also creates the dictionary
        // entry for an event without parameters, so the lookup below always finds one.
        AddEventParameterLocked(eventName, analytics::kTimestampParameter, NowUtcMilliseconds());
        // Slots are kept and assigned into, so a steady stream of events reuses the strings
        // and map nodes of earlier ones instead of allocating new ones.
        if (_pendingCount == pendingEvents.size())
            pendingEvents.emplace_back();
        // _pendingCount, not the vector's size, says how many slots are live: with 8 slots and a
        // count of 3, the fourth is overwritten next and the count becomes 4.
        Occurrence& slot = pendingEvents[_pendingCount++];
        slot.name.assign(eventName);
        // A copy, so later parameter changes do not reach an event already queued. The dictionary
        // keeps its values: a parameter set once goes out with each later event of that name until
        // it is replaced.
        slot.parameters = _parametersDictionary.find(eventName)->second;
        // Decided at queue time: an event raised before the SDK was ready is not passed to it,
        // even if it is ready by the time the batch is sent.
        slot.toSocialSdk = _socialSdk.load(std::memory_order_acquire) != nullptr;
    }
    OnEventQueued.Invoke(eventName);
    _eventQueued.notify_one();
}

void AnalyticManager::CustomEvent(
    std::string_view eventName,
    std::span<const std::pair<std::string, ParameterValue>> parameters) {
    // Held over the whole call so that no other thread can change the parameters between setting
    // them and queuing the event. The nested CustomEvent takes the same lock again, so _lock has
    // to be a mutex its owner can relock. Listeners of OnEventQueued run with it held on this
    // path.
    std::lock_guard lock(_lock);
    for (const auto& [name, value] : parameters)
        AddEventParameterLocked(eventName, name, value);
    CustomEvent(eventName);
}

void AnalyticManager::Work() {
    using namespace std::chrono_literals;
    std::vector<Occurrence> batch;
    std::size_t batchCount = 0;
    while (_working.load(std::memory_order_acquire)) {
        {
            std::unique_lock lock(_lock);
            // The predicate covers spurious wake-ups and events queued before the wait began.
            // After 1 ms without either condition the loop simply starts again.
            _eventQueued.wait_for(lock, 1ms, [&] {
                return _pendingCount > 0 || !_working.load(std::memory_order_acquire);
            });
            if (!_working.load(std::memory_order_acquire))
                break;
            if (_pendingCount == 0)
                continue;
            // The occurrences leave the queue before they are sent; the swap hands the queue
            // the batch's slots, which the next events are assigned into.
            batch.swap(pendingEvents);
            // The count travels apart from the vector because the swapped vector may hold stale
            // slots: with 5 slots and 2 live events, only the first 2 are sent.
            batchCount = std::exchange(_pendingCount, 0);
        }
        SendBatch(batch, std::exchange(batchCount, 0));
    }
}

void AnalyticManager::LateUpdate() {
    if constexpr (!platform::engine::kSingleThreaded) {
        platform::engine::Component::LateUpdate();  // the worker sends: no per-frame call
        return;
    }
    std::size_t count = 0;
    {
        std::lock_guard lock(_lock);
        if (_pendingCount == 0)
            return;
        // The same exchange of slots as in Work, with a member as the second buffer so its storage
        // is kept from frame to frame.
        _mainLoopBatch.swap(pendingEvents);
        count = std::exchange(_pendingCount, 0);
    }
    SendBatch(_mainLoopBatch, count);
}

void AnalyticManager::SendBatch(const std::vector<Occurrence>& batch, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Occurrence& occurrence = batch[i];
        // Caught per event, so one that throws costs only itself and the rest of the batch still
        // goes out.
        try {
            SendEvent(occurrence.name, occurrence.parameters, occurrence.toSocialSdk);
        } catch (const std::exception& e) {
            _analytics->Failure(
                fmt::format("analytics: event '{}' dropped: {}", occurrence.name, e.what()));
        } catch (...) {
            _analytics->Failure(
                fmt::format("analytics: event '{}' dropped: unknown failure", occurrence.name));
        }
    }
    // Flushes once per batch, not per event. A throw here is reported and swallowed, so the worker
    // carries on with the next batch.
    try {
        if (_service)
            _service->Flush();
        if (auto* social = _socialSdk.load(std::memory_order_acquire))
            social->Flush();
    } catch (const std::exception& e) {
        _analytics->Failure(fmt::format("analytics: flush failed: {}", e.what()));
    }
}

void AnalyticManager::SendEvent(const std::string& eventName, const Parameters& parameterDictionary,
                                bool toSocialSdk) {
    if (_service) {
        // A refusal is reported but does not end the call, so the social SDK can still receive the
        // event. A throw does end it, and SendBatch reports that.
        if (_service->CustomEvent(eventName, parameterDictionary))
            _eventsSent.fetch_add(1, std::memory_order_relaxed);
        else
            _analytics->Failure(
                fmt::format("analytics: the analytics service refused event '{}'", eventName));
    }
    analytics::ISocialSdk* social =
        toSocialSdk ? _socialSdk.load(std::memory_order_acquire) : nullptr;
    if (social && social->IsInitialized()) {
        _analytics->Notice(fmt::format("social SDK: sending app event '{}'", eventName));
        try {
            social->LogAppEvent(eventName, std::nullopt, parameterDictionary);
        } catch (const std::exception& e) {
            _analytics->Failure(fmt::format("social SDK: {}", e.what()));
            // Passed on to SendBatch, which adds a second message naming the event.
            throw;
        }
    }
}

}  // namespace breakroom::game

#pragma once
// What the analytics worker sends events to. Every call here comes from the worker thread
// (never the main thread), one call at a time; implementations guard any state they share
// with the main thread themselves.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/analytics/Parameters.h"

namespace breakroom::platform::analytics {

// The engine's analytics service: takes custom events with their parameters.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // Records the event; false when it could not (the caller logs and drops it).
    virtual bool CustomEvent(std::string_view name, const Parameters& parameters) = 0;
    // Makes what was recorded so far durable or visible; called after each batch.
    virtual void Flush() {}
};

// The social SDK: started once with a callback it runs on the main thread when it is ready;
// from then on it logs app events.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    // Main thread. `onInitComplete` (may be empty) runs on the main thread once it has started.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // Any thread.
    virtual bool IsInitialized() const = 0;
    // Worker thread. Throws when the event cannot be logged.
    virtual void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                             const Parameters& parameters) = 0;
    virtual void Flush() {}
};

// The analytics SDK: only started; it receives no events from the game.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace breakroom::platform::analytics

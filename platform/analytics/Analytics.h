#pragma once
// The analytics services of one world: the engine analytics service, the social SDK and the
// analytics SDK, and the console their notices and failures are written to. Made on first
// use with world.Service<Analytics>(), keeping events in memory; a host calls WriteToFolder
// to keep them in the persistent-data folder ("analytics.ndjson" and "social_events.ndjson").
// Receivers are installed before the game starts sending (they are handed to the worker
// when it starts), on the main thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/analytics/Receivers.h"
#include "platform/analytics/StandIns.h"
#include "platform/engine/World.h"

namespace breakroom::platform::analytics {

inline constexpr std::string_view kAnalyticsFileName = "analytics.ndjson";
inline constexpr std::string_view kSocialEventsFileName = "social_events.ndjson";

class Analytics final : public engine::WorldService {
public:
    explicit Analytics(engine::World& world);

    std::shared_ptr<IAnalyticsService> service() const { return _service; }
    std::shared_ptr<ISocialSdk> socialSdk() const { return _socialSdk; }
    std::shared_ptr<IAnalyticsSdk> analyticsSdk() const { return _analyticsSdk; }

    // Events go to the two files in `folder` (created when missing).
    void WriteToFolder(const std::filesystem::path& folder);
    void SetService(std::shared_ptr<IAnalyticsService> service) { _service = std::move(service); }
    // A stand-in social SDK is also stepped each frame by this service.
    void SetSocialSdk(std::shared_ptr<ISocialSdk> sdk);

    // The console: one line at a time, from any thread. Notices (a send to the social SDK) can
    // be muted; failures are always written. By default both go to standard error, so they
    // never mix with what a command prints on standard output.
    void SetConsole(std::function<void(std::string_view)> writeLine);
    void SetNoticesShown(bool shown) { _noticesShown.store(shown, std::memory_order_relaxed); }
    void Notice(std::string_view line);
    void Failure(std::string_view line);

    void OnAfterRoutines() override;

private:
    std::shared_ptr<IAnalyticsService> _service;
    std::shared_ptr<ISocialSdk> _socialSdk;
    SocialSdkStandIn* _socialStandIn = nullptr;  // the stepped one, when it is a stand-in
    std::shared_ptr<IAnalyticsSdk> _analyticsSdk;
    std::mutex _consoleMutex;
    std::function<void(std::string_view)> _console;
    std::atomic<bool> _noticesShown{true};
};

}  // namespace breakroom::platform::analytics

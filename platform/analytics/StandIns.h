#pragma once
// The SDKs as they behave on a device, without a device: the social SDK starts a few frames
// after it is asked to (as the real one reports back later) and logs app events into a
// receiver of its own; the analytics SDK only records that it was started.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/analytics/Receivers.h"

namespace breakroom::platform::analytics {

class SocialSdkStandIn final : public ISocialSdk {
public:
    // `log` receives the app events; `startAfterFrames` frames after Init it reports ready.
    explicit SocialSdkStandIn(std::shared_ptr<IAnalyticsService> log, int startAfterFrames = 2)
        : _log(std::move(log)), _startAfterFrames(startAfterFrames) {}

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return _initialized.load(std::memory_order_acquire); }
    // Throws std::runtime_error when its log refuses the event.
    void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                     const Parameters& parameters) override;
    void Flush() override;

    // Main thread, once per frame: counts down to the start and then runs the callback.
    void OnFrame();

private:
    std::shared_ptr<IAnalyticsService> _log;
    int _startAfterFrames;
    int _framesLeft = -1;  // -1: not asked to start
    std::vector<std::function<void()>> _onInitComplete;
    std::atomic<bool> _initialized{false};
};

class AnalyticsSdkStandIn final : public IAnalyticsSdk {
public:
    void Initialize() override { _initialized.store(true, std::memory_order_release); }
    bool IsInitialized() const override { return _initialized.load(std::memory_order_acquire); }

private:
    std::atomic<bool> _initialized{false};
};

}  // namespace breakroom::platform::analytics

#include "platform/analytics/Analytics.h"

#include <cstdio>

#include "platform/analytics/EventFile.h"
#include "platform/analytics/MemoryReceiver.h"

namespace breakroom::platform::analytics {

namespace {

void WriteToStandardError(std::string_view line) {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

Analytics::Analytics(engine::World&)
    : _service(std::make_shared<MemoryReceiver>()),
      _analyticsSdk(std::make_shared<AnalyticsSdkStandIn>()),
      _console(WriteToStandardError) {
    SetSocialSdk(std::make_shared<SocialSdkStandIn>(std::make_shared<MemoryReceiver>()));
}

void Analytics::WriteToFolder(const std::filesystem::path& folder) {
    _service = std::make_shared<EventFile>(folder / kAnalyticsFileName);
    SetSocialSdk(std::make_shared<SocialSdkStandIn>(
        std::make_shared<EventFile>(folder / kSocialEventsFileName)));
}

void Analytics::SetSocialSdk(std::shared_ptr<ISocialSdk> sdk) {
    _socialSdk = std::move(sdk);
    // Null for any other kind of SDK, which OnAfterRoutines then does not step.
    _socialStandIn = dynamic_cast<SocialSdkStandIn*>(_socialSdk.get());
}

void Analytics::SetConsole(std::function<void(std::string_view)> writeLine) {
    std::lock_guard lock(_consoleMutex);
    // An empty function restores standard error, so _console can always be called.
    _console = writeLine ? std::move(writeLine) : WriteToStandardError;
}

void Analytics::Notice(std::string_view line) {
    if (!_noticesShown.load(std::memory_order_relaxed))
        return;
    std::lock_guard lock(_consoleMutex);
    // Runs with the mutex held, so the console function must not call Notice, Failure or
    // SetConsole itself.
    _console(line);
}

void Analytics::Failure(std::string_view line) {
    std::lock_guard lock(_consoleMutex);
    _console(line);
}

void Analytics::OnAfterRoutines() {
    if (_socialStandIn)
        _socialStandIn->OnFrame();
}

}  // namespace breakroom::platform::analytics

#include "platform/analytics/StandIns.h"

#include <stdexcept>
#include <string>

namespace breakroom::platform::analytics {

void SocialSdkStandIn::Init(std::function<void()> onInitComplete) {
    // Every caller's callback runs once: those of a second Init while starting run with the
    // first, those after the start on the next frame.
    if (onInitComplete)
        _onInitComplete.push_back(std::move(onInitComplete));
    if (_framesLeft < 0)
        _framesLeft = IsInitialized() ? 0 : _startAfterFrames;
}

void SocialSdkStandIn::OnFrame() {
    if (_framesLeft < 0)
        return;
    if (_framesLeft > 0) {
        --_framesLeft;
        return;
    }
    _framesLeft = -1;
    _initialized.store(true, std::memory_order_release);
    // A callback may call Init again; it adds to a fresh list.
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(_onInitComplete);
    for (auto& callback : callbacks)
        callback();
}

void SocialSdkStandIn::LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                                   const Parameters& parameters) {
    if (!_log)
        return;
    bool logged = false;
    if (valueToSum) {
        Parameters withValue = parameters;
        withValue["_valueToSum"] = *valueToSum;
        logged = _log->CustomEvent(name, withValue);
    } else {
        logged = _log->CustomEvent(name, parameters);
    }
    if (!logged) {
        throw std::runtime_error("social SDK: could not log app event '" + std::string(name) + "'");
    }
}

void SocialSdkStandIn::Flush() {
    if (_log)
        _log->Flush();
}

}  // namespace breakroom::platform::analytics

#pragma once
// The world's clock. Read by everything; advanced only by the World's frame loop.
// All durations are seconds. Scaled time follows the time scale; unscaled time does not.

#include <cstdint>

namespace breakroom::platform::engine {

class Time {
public:
    // Seconds of scaled time since the last frame; inside a fixed step, the fixed step.
    float deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled seconds since the world started; inside a fixed step, the fixed-step clock.
    float time() const { return _inFixedStep ? _fixedTime : _time; }
    float unscaledTime() const { return _unscaledTime; }
    float fixedTime() const { return _fixedTime; }
    // Seconds of real time since start-up, not affected by the time scale or the frame cap.
    double realtimeSinceStartup() const { return _realtime; }
    std::int64_t frameCount() const { return _frameCount; }
    bool inFixedTimeStep() const { return _inFixedStep; }

    // 1 is normal speed, 0 pauses scaled time (unscaled waits still run).
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    // Seconds per physics step, usually 1/50.
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 1e-4f ? step : 1e-4f; }
    // The longest frame the clock accepts (a long stall is cut to this), usually 1/3 s.
    float maximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) {
        _maximumDeltaTime = seconds > 1e-4f ? seconds : 1e-4f;
    }

private:
    friend class World;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _time = 0;
    float _unscaledTime = 0;
    float _fixedTime = 0;
    double _realtime = 0;
    std::int64_t _frameCount = 0;
    bool _inFixedStep = false;
    float _timeScale = 1;
    float _fixedDeltaTime = 0.02f;
    float _maximumDeltaTime = 1.0f / 3.0f;
    float _fixedAccumulator = 0;
};

// Whether the device can reach the internet, and how.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// Application-wide settings the game may change.
struct Application {
    // Frames per second the host aims for; -1 lets the host choose (vsync or its default).
    int targetFrameRate = -1;
    // True from the moment the application starts to quit.
    bool isQuitting = false;
    // The platform's answer to whether the internet can be reached. A desktop host has no
    // radio to ask, so it is a setting (`--offline` on the command line), reachable by default.
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace breakroom::platform::engine

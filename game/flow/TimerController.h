#pragma once
// A whole-second countdown on scaled time: reports the remaining seconds, the remaining share
// of the start time and the remaining time as text through its wired events, and signals when
// it reaches zero. Pausing the game (time scale 0) pauses it.

#include <string>
#include <string_view>

#include "platform/engine/World.h"

namespace breakroom::game {

// Formats a duration with a duration pattern: d (days), h/hh (hours 0-23), m/mm (minutes
// 0-59), s/ss (seconds 0-59), f to fffffff (fractions of a second), '...' or "..." literal text,
// and \ making the next character literal ("mm\:ss" gives 01:05 for 65 seconds). The duration
// is rounded to the nearest millisecond; its sign is not written, as for the patterns' usual
// meaning. An unknown letter is written as it is.
std::string FormatDuration(double seconds, std::string_view pattern);

class TimerController : public platform::engine::Component {
public:
    float time = 30;  // seconds to count down from
    std::string timerFormat = "mm\\:ss";
    std::string suffix;

    platform::engine::WiredEvent<> OnTimerEnded;
    platform::engine::WiredEvent<float> OnTimeUpdated;
    platform::engine::WiredEvent<float> OnTimeRatioUpdated;
    platform::engine::WiredEvent<std::string> OnTimeUpdatedFormatted;

    void StartTimer();
    void StopTimer();
    void ResetTimer();
    void UpdateTimer();
    void UpdateFormattedTimer();

    float remainingTime() const { return _remainingTime; }

private:
    platform::engine::Routine Countdown();
    void RaiseUpdates();

    float _remainingTime = 0;
    platform::engine::RoutineHandle _countdownHandle;
};

}  // namespace breakroom::game

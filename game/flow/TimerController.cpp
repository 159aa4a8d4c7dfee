/*
 * Counts a time down in steps of one second and raises the remaining time as a number, a ratio and
 * formatted text. StartTimer resets the time and starts the Countdown routine, which calls
 * UpdateTimer after each wait until nothing remains, then raises OnTimerEnded. StopTimer ends the
 * routine but keeps the remaining time, and _countdownHandle is set only while a countdown is
 * pending.
 */
#include "game/flow/TimerController.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace breakroom::game {

using namespace platform::engine;

// Rounds to whole milliseconds, drops the sign, then splits into parts. 3725.5 seconds becomes
// 3725500 ms, so h is 1, m is 2, s is 5 and ms is 500, and the pattern hh\:mm\:ss gives 01:02:05.
// Hours wrap at 24, so a pattern without d loses whole days.
std::string FormatDuration(double seconds, std::string_view pattern) {
    const std::int64_t totalMs =
        std::llabs(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
    const std::int64_t ms = totalMs % 1000;
    const std::int64_t s = (totalMs / 1000) % 60;
    const std::int64_t m = (totalMs / 60000) % 60;
    const std::int64_t h = (totalMs / 3600000) % 24;
    const std::int64_t d = totalMs / 86400000;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\\') {
            if (i + 1 < pattern.size())
                out += pattern[i + 1];
            i += 2;
            continue;
        }
        // Quoted text is copied as it stands; with no closing quote it runs to the end of the
        // pattern.
        if (c == '\'' || c == '"') {
            std::size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos)
                end = pattern.size();
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        auto padded = [&](std::int64_t v, std::size_t width) {
            out += fmt::format("{:0{}}", v, width);
        };
        switch (c) {
            case 'd':
                padded(d, run);
                break;
            case 'h':
                padded(h, std::min<std::size_t>(run, 2));
                break;
            case 'm':
                padded(m, std::min<std::size_t>(run, 2));
                break;
            case 's':
                padded(s, std::min<std::size_t>(run, 2));
                break;
            case 'f': {
                // The first `run` digits of the fraction (milliseconds, then zeros).
                std::string frac = fmt::format("{:03}0000", ms);
                // Digits are cut, not rounded: 45 ms makes 0450000, so ff gives 04.
                out += frac.substr(0, std::min<std::size_t>(run, 7));
                break;
            }
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

void TimerController::RaiseUpdates() {
    OnTimeUpdated.Invoke(_remainingTime);
    // A timer of no length is done the moment it starts: it raises the ratio 1 rather than the
    // 0 / 0 that a division would give (a NaN would reach every bar and text bound to it).
    OnTimeRatioUpdated.Invoke(time == 0 ? 1.0f : _remainingTime / time);
    UpdateFormattedTimer();
}

void TimerController::ResetTimer() {
    _remainingTime = time;
    RaiseUpdates();
}

void TimerController::StartTimer() {
    ResetTimer();
    // Without this the previous routine would run on beside the new one and take off seconds of
    // its own.
    StopTimer();
    _countdownHandle = StartRoutine(Countdown());
}

void TimerController::StopTimer() {
    if (_countdownHandle.IsSet())
        StopRoutine(_countdownHandle);
    _countdownHandle = {};
}

void TimerController::UpdateTimer() {
    // The step matches the one-second wait in Countdown; change both together.
    _remainingTime -= 1;
    RaiseUpdates();
}

void TimerController::UpdateFormattedTimer() {
    OnTimeUpdatedFormatted.Invoke(FormatDuration(_remainingTime, timerFormat) + suffix);
}

Routine TimerController::Countdown() {
    for (;;) {
        // Written as a negation so that a NaN ends the countdown too instead of looping forever.
        // The handle is cleared before the event, so a listener that calls StartTimer does not
        // stop the routine raising it, and the new handle is not wiped afterwards.
        if (!(_remainingTime > 0)) {
            _countdownHandle = {};
            OnTimerEnded.Invoke();
            co_return;
        }
        co_await WaitSeconds{1};
        UpdateTimer();
    }
}

}  // namespace breakroom::game

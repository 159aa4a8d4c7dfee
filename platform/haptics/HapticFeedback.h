#pragma once
// The kinds of vibration the phone's haptics can play.

#include <array>
#include <optional>
#include <string_view>

namespace breakroom::platform::haptics {

enum class HapticFeedback {
    Warning,
    Failure,
    Success,
    Light,
    Medium,
    Heavy,
    Default,
    Vibrate,
    Selection,
};

inline constexpr std::array<HapticFeedback, 9> kAllHapticFeedbacks = {
    HapticFeedback::Warning, HapticFeedback::Failure, HapticFeedback::Success,
    HapticFeedback::Light,   HapticFeedback::Medium,  HapticFeedback::Heavy,
    HapticFeedback::Default, HapticFeedback::Vibrate, HapticFeedback::Selection,
};

// "Warning", "Failure" ... "Selection".
std::string_view ToString(HapticFeedback kind);
// The kind of that name (exact case), or nullopt.
std::optional<HapticFeedback> HapticFeedbackFromString(std::string_view name);

}  // namespace breakroom::platform::haptics

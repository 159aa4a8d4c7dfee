/*
 * Turns haptic kinds into names and back, with the switch in ToString as the single table for both
 * directions.
 */
#include "platform/haptics/HapticFeedback.h"

namespace breakroom::platform::haptics {

std::string_view ToString(HapticFeedback kind) {
    switch (kind) {
        case HapticFeedback::Warning:
            return "Warning";
        case HapticFeedback::Failure:
            return "Failure";
        case HapticFeedback::Success:
            return "Success";
        case HapticFeedback::Light:
            return "Light";
        case HapticFeedback::Medium:
            return "Medium";
        case HapticFeedback::Heavy:
            return "Heavy";
        case HapticFeedback::Default:
            return "Default";
        case HapticFeedback::Vibrate:
            return "Vibrate";
        case HapticFeedback::Selection:
            return "Selection";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::optional<HapticFeedback> HapticFeedbackFromString(std::string_view name) {
    // Searches the listed kinds only, so a new kind must also join kAllHapticFeedbacks to be
    // found.
    for (HapticFeedback k : kAllHapticFeedbacks) {
        if (ToString(k) == name)
            return k;
    }
    return std::nullopt;
}

}  // namespace breakroom::platform::haptics

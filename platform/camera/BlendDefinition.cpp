/*
 * Maps blend progress to the new camera's weight, clamping progress first so the curves never
 * overshoot. Cut gives full weight even at 0.
 */
#include "platform/camera/BlendDefinition.h"

#include <algorithm>

namespace breakroom::platform::camera {

float BlendDefinition::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Cut:
            return 1;
        case BlendStyle::EaseInOut:
            return t * t * (3 - 2 * t);
        case BlendStyle::EaseIn:
            // Slow start, straight finish: the first half of a smooth step stretched.
            return t * t * (2 - t);
        case BlendStyle::EaseOut:
            // EaseIn turned end for end: at 0.5 this gives 0.625 where EaseIn gives 0.375.
            return t * (1 + t - t * t);
        case BlendStyle::HardIn:
            return t * t * t;
        case BlendStyle::HardOut: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case BlendStyle::Linear:
            break;
    }
    return t;
}

}  // namespace breakroom::platform::camera

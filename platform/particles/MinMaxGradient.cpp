/*
 * Picks a particle's colour, blending only in TwoColors mode; otherwise colorMax is returned and
 * lerp ignored.
 */
#include "platform/particles/MinMaxGradient.h"

namespace breakroom::platform::particles {

engine::Color MinMaxGradient::Evaluate(float lerp) const {
    if (mode == MinMaxGradientMode::TwoColors)
        return engine::Color::Lerp(colorMin, colorMax, lerp);
    return colorMax;
}

}  // namespace breakroom::platform::particles

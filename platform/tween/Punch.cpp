/*
 * Computes a decaying oscillation as a chain of sine arches, whose index sets each arch's height
 * and sign.
 */
#include "platform/tween/Punch.h"

#include <algorithm>
#include <cmath>

namespace breakroom::platform::tween {

float PunchWave(float t, int vibrato, float elasticity) {
    if (!(t > 0))
        return 0;  // also NaN
    if (t >= 1)
        return 0;
    const int halves = 2 * std::max(vibrato, 1);
    if (!(elasticity > 0))
        elasticity = 0;
    elasticity = std::min(elasticity, 1.0f);
    const float x = t * static_cast<float>(halves);
    // With vibrato 2, t = 0.375 gives x = 1.5, so k is 1 and the amplitude is -0.75 * elasticity.
    const int k = std::min(static_cast<int>(x), halves - 1);
    const float within = x - static_cast<float>(k);
    float amplitude = 1 - static_cast<float>(k) / static_cast<float>(halves);
    if (k % 2 == 1)
        amplitude = -amplitude * elasticity;
    constexpr float kPi = 3.14159265358979323846f;
    return amplitude * std::sin(kPi * within);
}

}  // namespace breakroom::platform::tween

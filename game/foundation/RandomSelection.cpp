#include "game/foundation/RandomSelection.h"

#include "game/foundation/Extensions.h"

namespace breakroom::game {

std::int32_t GetWeightedIndexAt(std::span<const float> weights, float r) {
    if (weights.empty())
        return -1;
    float sum = 0;
    for (float w : weights) {
        if (w >= 0)
            sum += w;
    }
    float total = 0;
    std::int32_t lastPositive = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!(weights[i] > 0))
            continue;
        lastPositive = static_cast<std::int32_t>(i);
        total += weights[i] / sum;
        if (r <= total)
            return lastPositive;
    }
    // The normalised weights can add up to a rounding step short of 1 (0.1 three times gives
    // 0.99999994), so an r of 1 passes them all: it belongs to the last weight that can be drawn.
    return lastPositive;
}

std::int32_t GetRandomWeightedIndex(std::span<const float> weights,
                                    platform::engine::Random& random) {
    if (weights.empty())
        return -1;
    return GetWeightedIndexAt(weights, random.Value());
}

std::int32_t GetRandomWeightedIndex(const std::vector<std::int32_t>& weights,
                                    platform::engine::Random& random) {
    std::vector<float> asFloat(weights.begin(), weights.end());
    return GetRandomWeightedIndex(std::span<const float>(asFloat), random);
}

std::int32_t RandomRangeRoundUp(float min, float max, std::int32_t roundUp,
                                platform::engine::Random& random) {
    return Extensions::RoundUp(random.Range(min, max), roundUp);
}

}  // namespace breakroom::game

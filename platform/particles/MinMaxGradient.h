#pragma once
// A colour that a particle effect draws afresh for each particle (its start colour): one
// colour, or a random pick between two.

#include "platform/engine/Math.h"

namespace breakroom::platform::particles {

enum class MinMaxGradientMode {
    Color,      // colorMax
    TwoColors,  // between colorMin and colorMax
};

struct MinMaxGradient {
    MinMaxGradientMode mode = MinMaxGradientMode::Color;
    engine::Color colorMin = engine::Color::White();
    engine::Color colorMax = engine::Color::White();

    MinMaxGradient() = default;
    // One colour (implicit so that fields read `startColor = Color::Red()`).
    MinMaxGradient(engine::Color c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(engine::Color min, engine::Color max)
        : mode(MinMaxGradientMode::TwoColors), colorMin(min), colorMax(max) {}

    engine::Color color() const { return colorMax; }
    // The colour for the random pick `lerp` (0..1).
    engine::Color Evaluate(float lerp = 1) const;

    bool operator==(const MinMaxGradient&) const = default;
};

}  // namespace breakroom::platform::particles

#pragma once
// The world's random numbers. Seedable, and the same on every platform for the same seed
// (PCG32 with our own float conversion; no implementation-defined distributions).

#include <cstdint>

#include "platform/engine/Math.h"

namespace breakroom::platform::engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { InitState(seed); }

    void InitState(std::uint64_t seed);
    std::uint64_t seed() const { return _seed; }

    std::uint32_t NextU32();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included. Swapped ends are accepted.
    float Range(float min, float max);
    // Uniform in [min, max): the upper end is excluded. Returns min when max <= min.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 0;
    std::uint64_t _seed = 0;
};

}  // namespace breakroom::platform::engine

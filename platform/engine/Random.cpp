/*
 * Generates repeatable random numbers from a seeded 64-bit state. NextU32 advances that state, and
 * floats, integer ranges and points all draw through it. The sequence therefore depends on the
 * order of calls, and rejection loops consume a varying number of draws.
 */
#include "platform/engine/Random.h"

namespace breakroom::platform::engine {

void Random::InitState(std::uint64_t seed) {
    _seed = seed;
    _state = 0;
    // The low bit keeps the increment odd, which the generator needs to run through all 2^64
    // states.
    _inc = (seed << 1u) | 1u;
    NextU32();
    _state += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot; the mask turns a shift by 32, undefined when rot is 0, into a shift by
    // 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min)
        return min;
    // Subtracts in 64 bits because a wide range, such as the whole of int32, would overflow.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    std::uint32_t r;
    // With span 3, limit is 2^32 mod 3 = 1, so only the draw 0 is repeated and the remaining count
    // divides evenly.
    do {
        r = NextU32();
    } while (r < limit);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + r % span);
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        // Braces fix the evaluation order, so x takes the first draw.
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f)
            return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f)
            return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        // Redraws points within 0.01 of the centre, well clear of the length where Normalized
        // returns zero.
        if (p.SqrMagnitude() > 1e-4f)
            return p.Normalized();
    }
}

}  // namespace breakroom::platform::engine

#include "game/foundation/MathUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace breakroom::game {

using platform::engine::Quat;
using platform::engine::Vec3;

std::int64_t MathUtils::Clamp(std::int64_t value, std::int64_t min, std::int64_t max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float MathUtils::Map(float value, float startA, float endA, float startB, float endB) {
    return (value - startA) * (endB - startB) / (endA - startA) + startB;
}

int MathUtils::Wrap(int value, int min, int max) {
    if (value > max)
        return min;
    if (value < min)
        return max;
    return value;
}

float MathUtils::Wrap(float value, float min, float max) {
    if (value > max)
        return min;
    if (value < min)
        return max;
    return value;
}

std::optional<Vec3> MathUtils::TryParse(std::string_view text) {
    // A number is an optional minus, digits, a point and digits. Scanning left to right,
    // each match starts after the previous one, as a regular-expression search would.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::vector<float> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        std::size_t j = i;
        if (text[j] == '-')
            ++j;
        std::size_t intStart = j;
        while (j < text.size() && digit(text[j]))
            ++j;
        bool ok = j > intStart && j + 1 < text.size() && text[j] == '.' && digit(text[j + 1]);
        if (!ok) {
            i = start + 1;
            continue;
        }
        j += 1;
        while (j < text.size() && digit(text[j]))
            ++j;
        float v = 0;
        auto [end, ec] = std::from_chars(text.data() + start, text.data() + j, v);
        if (ec != std::errc() || end != text.data() + j)
            return std::nullopt;
        numbers.push_back(v);
        i = j;
    }
    if (numbers.size() != 3)
        return std::nullopt;
    return Vec3{numbers[0], numbers[1], numbers[2]};
}

Vec3 MathUtils::Parse(std::string_view text, platform::engine::Log& log) {
    if (auto v = TryParse(text))
        return *v;
    log.Error("Error parsing string {0} into a Vector3", text);
    return Vec3::Zero();
}

float MathUtils::AngleDifference(float a, float b) {
    float d = a - b;
    if (d < -180)
        d += 360;
    if (d > 180)
        d -= 360;
    return std::fabs(d);
}

std::int32_t MathUtils::TruncateToIntSaturated(float x) {
    if (std::isnan(x))
        return 0;
    // 2^31 is exact in float; every float below it converts without overflow.
    constexpr float kLimit = 2147483648.0f;
    if (x >= kLimit)
        return std::numeric_limits<std::int32_t>::max();
    if (x < -kLimit)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

std::int32_t MathUtils::RoundToValue(float currency, float value) {
    // Division by 0 gives an infinity or NaN, and the product with 0 a NaN, which the
    // "at least value" step does not pick: the result is value, 0.
    float steps = std::nearbyint(currency / value);  // halves to even
    float rounded = steps * value;
    float result = rounded > value ? rounded : value;
    return TruncateToIntSaturated(result);
}

float MathUtils::RoundUpHalfDecimal(float value) {
    float floor = std::floor(value);
    float fraction = value - floor;
    if (platform::engine::math::Approximately(fraction, 0))
        return value;
    return fraction < 0.5f ? floor + 0.5f : floor + 1;
}

std::int32_t MathUtils::GetRemainder(std::int32_t currency, std::int32_t value) {
    if (value == 0)
        return currency;
    // The most negative int modulo -1 overflows in C++ (and traps on x86); the remainder is 0.
    if (value == -1)
        return 0;
    return currency % value;
}

float MathUtils::SignedAngleXZ(Quat q1, Quat q2) {
    Vec3 f1 = q1 * Vec3::Forward();
    Vec3 f2 = q2 * Vec3::Forward();
    float h1 = std::atan2(f1.x, f1.z) * platform::engine::kRad2Deg;
    float h2 = std::atan2(f2.x, f2.z) * platform::engine::kRad2Deg;
    float d = std::remainder(h2 - h1, 360.0f);  // -180..180
    return d;
}

}  // namespace breakroom::game

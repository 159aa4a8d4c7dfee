#pragma once
// Small arithmetic shared by the game: clamping, mapping between ranges, wrapping, angle
// differences, rounding prices to steps, remainders and reading a vector from text.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

class MathUtils {
public:
    MathUtils() = delete;

    // min if value is below min, max if above max, else value (min is tested first).
    static std::int64_t Clamp(std::int64_t value, std::int64_t min, std::int64_t max);

    // value moved from the range startA..endA to the range startB..endB, linearly and without
    // clamping. An empty first range (startA == endA) gives a non-finite result.
    static float Map(float value, float startA, float endA, float startB, float endB);

    // Past either end jumps to the other end: min when value > max, max when value < min.
    // Wrap(11, 0, 10) is 0, not 1.
    static int Wrap(int value, int min, int max);
    static float Wrap(float value, float min, float max);

    // Three numbers with a decimal point (such as "(1.5, -2.0, 3.25)") as x, y and z. Text
    // with any other count of such numbers gives the zero vector and the error
    // "Error parsing string {text} into a Vector3" on the log.
    static platform::engine::Vec3 Parse(std::string_view text, platform::engine::Log& log);
    // The same without the log: none when the text does not hold exactly three numbers.
    static std::optional<platform::engine::Vec3> TryParse(std::string_view text);

    // The absolute difference between two angles in degrees, taken the short way round for
    // differences within one turn: AngleDifference(350, 10) is 20.
    static float AngleDifference(float a, float b);

    // currency / value rounded to the nearest whole number (halves to even), times value, at
    // least value, truncated to an int: RoundToValue(1250, 100) is 1200, RoundToValue(10, 100)
    // is 100. Results beyond the int range saturate; a value of 0 gives 0.
    static std::int32_t RoundToValue(float currency, float value);

    // Rounds up to the next half: 1 stays 1, 1.2 becomes 1.5, 1.5 and 1.7 become 2. The
    // fraction is measured from the value's floor, so negative values round up too
    // (-1.7 becomes -1.5, -1.3 becomes -1).
    static float RoundUpHalfDecimal(float value);

    // currency modulo value, with the sign of currency; currency itself when value is 0.
    static std::int32_t GetRemainder(std::int32_t currency, std::int32_t value);

    // The signed shortest turn in degrees (-180..180) from the heading of the forward axis
    // turned by q1 to that turned by q2, headings measured in the XZ plane as atan2(x, z).
    static float SignedAngleXZ(platform::engine::Quat q1, platform::engine::Quat q2);

    // x truncated towards zero and held within the int range (NaN gives 0): a float that
    // does not fit an int has no defined conversion in C++.
    static std::int32_t TruncateToIntSaturated(float x);
};

}  // namespace breakroom::game

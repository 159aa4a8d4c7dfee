// The shared readers of numbers and rotations.

#include "platform/content/Codec.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace breakroom::platform::content::codec {

using engine::Quat;

// Turns JSON numbers into ints, floats and rotations, and writes floats and rotations back. Each
// reader checks the JSON type first, then the range, and reports a refusal through the ReadContext
// before returning false. Rotations are built on the float lists, which in turn read each element
// as a single float, so a bad angle is reported at its own index.
bool ReadInt(const Json& j, std::int32_t& out, ReadContext& ctx) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<std::int32_t>(u);
            return true;
        }
    } else if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v >= kMin && v <= kMax) {
            out = static_cast<std::int32_t>(v);
            return true;
        }
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // A float with no fraction counts as whole, so 3.0 reads as 3 while 3.5 is refused. NaN
        // fails the first test and infinity the range test, so the cast only sees values that fit.
        if (d == std::floor(d) && d >= kMin && d <= kMax) {
            out = static_cast<std::int32_t>(d);
            return true;
        }
    } else {
        ctx.Expected("a whole number", j);
        return false;
    }
    ctx.Expected("a whole number from -2147483648 to 2147483647", j);
    return false;
}

bool ReadFloat(const Json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Expected("a number", j);
        return false;
    }
    double d = j.get<double>();
    // Checked as a double, before narrowing: 1e39 is finite here but has no float value.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        ctx.Expected("a number within the range of a float", j);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadFloats(const Json& j, float* out, std::size_t count, std::string_view expected,
                ReadContext& ctx) {
    if (!j.is_array() || j.size() != count) {
        ctx.Expected(expected, j);
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        PathScope at(ctx.path(), i);
        // The read stands left of && so that it runs even after a failure. Every bad element is
        // then reported in one pass, and the good ones are already stored in `out` when this
        // returns false.
        ok = ReadFloat(j[i], out[i], ctx) && ok;
    }
    return ok;
}

Json WriteFloats(const float* values, std::size_t count) {
    Json out = Json::array();
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(FloatToJson(values[i]));
    return out;
}

bool ReadEuler(const Json& j, Quat& out, ReadContext& ctx) {
    // Read into a local array, so a refused list leaves `out` as it was.
    float e[3];
    if (!ReadFloats(j, e, 3, "Euler angles in degrees [x, y, z]", ctx))
        return false;
    out = Quat::Euler(e[0], e[1], e[2]);
    return true;
}

Json WriteEuler(Quat q) {
    engine::Vec3 e = q.Normalized().EulerAngles();
    float angles[3] = {e.x, e.y, e.z};
    for (float& a : angles) {
        // Rounding comes before wrapping, so a value that rounds onto the edge still lands in
        // (-180, 180]: -179.9996 becomes -180 and then 180, and 270 becomes -90.
        double v = std::round(static_cast<double>(a) * 1000.0) / 1000.0;
        if (v > 180.0)
            v -= 360.0;
        if (v <= -180.0)
            v += 360.0;
        // Negative zero also equals 0.0, so it is written as plain 0.
        a = v == 0.0 ? 0.0f : static_cast<float>(v);
    }
    return WriteFloats(angles, 3);
}

}  // namespace breakroom::platform::content::codec

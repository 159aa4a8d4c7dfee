/*
 * Holds plain value types that are copied freely, with small operations inline, many of them
 * constexpr, and the longer rotation and matrix routines defined in Math.cpp. Vectors feed
 * quaternions, and both feed Mat4, which takes translation, rotation and scale to a single
 * transform. Equality on these types is exact; the tolerant comparison lives in the math namespace
 * beside the interpolation and rounding helpers. Conversions to int32 there do not check range, so
 * callers must keep values within it.
 */
#pragma once
// Small value types of the engine (vectors, quaternions, colours, rectangles, 4x4 matrices)
// and the numeric helpers whose rounding the game relies on. Single precision throughout,
// as the game's design holds numbers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace breakroom::platform::engine {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply by this before std::sin, std::cos or std::tan, which take radians, while the angle
// parameters here are in degrees.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive single-precision value (a denormal, about 1.4e-45).
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// A pair of floats with componentwise arithmetic. Division does not check for a zero divisor;
// Normalized is the guarded way to divide by length.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; compare it with the squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float m = Magnitude();
        // Vectors of length 1e-5 or less become zero instead of dividing by almost nothing, so the
        // result is either unit length or zero and callers can test for the latter.
        return m > 1e-5f ? *this / m : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
};
// Lets the scalar stand on the left as well.
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Deliberately implicit, so a Vec2 can be passed where a Vec3 is expected and lies at z = 0.
    // The way back is explicit because it drops z.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr explicit operator Vec2() const { return {x, y}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping the operands negates the result. Right x Up gives Forward, and Up x
    // Forward gives Right, the order LookRotation uses to build its axes.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        // Clamping keeps the result between a and b; LerpUnclamped extrapolates instead.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

// Carrier for homogeneous coordinates in Mat4::Multiply: w = 1 for a point, w = 0 for a direction.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Rotation as a unit quaternion. Euler angles are in degrees, applied Z, then X, then Y
// (roll, pitch, yaw), the convention of the content files and of common game engines.
struct Quat {
    // The default w of 1 makes a default-constructed rotation the identity, which leaves vectors
    // unchanged.
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Rotation that looks along forward with the given up direction.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);
    static float Angle(Quat a, Quat b);  // degrees
    static constexpr float Dot(Quat a, Quat b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    Vec3 EulerAngles() const;  // degrees, each in [0, 360)
    Quat Normalized() const;
    // The conjugate equals the inverse only at unit length; normalise first if repeated products
    // may have drifted.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }

    // Applies o first, then this rotation, so the factors read from right to left. The product is
    // not commutative.
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        // With t = 2(q x v) the formula needs just two cross products and no matrix. Example: 90
        // degrees about Up applied to (0, 0, 1) gives t = (1.4142, 0, 0), t * w = (1, 0, 0) and q
        // x t = (0, 0, -1), which sum to (1, 0, 0). Needs a unit quaternion.
        Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * w + Vec3::Cross(q, t);
    }
};

// Colour with components in 0..1 (straight alpha).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Arithmetic acts on alpha as well and does not clamp, so a sum can leave 0..1.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Componentwise tint: White leaves a colour unchanged, and Clear turns it fully transparent
    // black.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f));
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, unlike a default-constructed Color, which is opaque black.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const Rect&) const = default;
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr bool Contains(Vec2 p) const {
        // The lower edges are inside and the upper ones outside, so a point on the shared edge of
        // two adjoining rectangles belongs to one of them. With {0, 0, 10, 10}, (0, 0) is in and
        // (10, 5) is out. A zero or negative size contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

// Column-major 4x4 matrix, m[column][row], as OpenGL expects it.
struct Mat4 {
    // Starts as the identity. Orthographic writes only the entries that differ from it, and
    // Inverse returns this default for a singular matrix.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDeg, float aspect, float near, float far);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float near,
                             float far);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;  // with the perspective divide
    Vec4 Multiply(Vec4 v) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
};

namespace math {

constexpr float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Stops at the ends: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped gives 25.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Finds where v lies between a and b, as a clamped fraction. The ends may be reversed:
// InverseLerp(10, 0, 2.5) = -7.5 / -10 = 0.75. Equal ends return 0 rather than dividing by zero.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// True when two floats are equal within a tolerance scaled to their size.
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, about 0.001 for values near 1000. The
    // tiny constant is a floor: without it, comparing 0 with 0 would test 0 < 0 and fail.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline std::int32_t RoundHalfToEven(float v) {
    // nearbyint follows the current floating-point rounding mode, so ties go to even only while
    // that is the default. Widening to double is exact and creates no new ties.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(v)));
}
inline std::int32_t RoundHalfToEven(double v) {
    return static_cast<std::int32_t>(std::nearbyint(v));
}
// Rounds halves away from zero (2.5 -> 3, -2.5 -> -3).
inline std::int32_t RoundHalfAwayFromZero(double v) {
    // std::round ignores the rounding mode, unlike nearbyint above.
    return static_cast<std::int32_t>(std::round(v));
}
inline std::int32_t FloorToInt(float v) {
    // Rounds down for negatives too: -0.5 gives -1, where TruncateToInt gives 0.
    return static_cast<std::int32_t>(std::floor(v));
}
inline std::int32_t CeilToInt(float v) {
    return static_cast<std::int32_t>(std::ceil(v));
}
// Truncates towards zero, as a cast from float to int does.
inline std::int32_t TruncateToInt(float v) {
    return static_cast<std::int32_t>(v);
}

// Moves current towards target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target when it is within reach prevents overshoot: from 9 to 10 with maxDelta
    // 3 returns 10, while from 0 it returns 3. A negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace math
}  // namespace breakroom::platform::engine

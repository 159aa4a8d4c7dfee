#pragma once
// Hash codes of the popup's value records: each record starts from its first compared
// field's hash and folds in every further one as h = h * 397 ^ field (32-bit wrap-around).
// Field hashes agree with the records' equality: booleans are 1 and 0, an absent text 0,
// floats by value (so -0 and 0 hash alike, as they compare equal).

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Math.h"

namespace breakroom::game::recordhash {

inline std::int32_t Combine(std::int32_t h, std::int32_t field) {
    const std::uint32_t mixed =
        static_cast<std::uint32_t>(h) * 397u ^ static_cast<std::uint32_t>(field);
    return static_cast<std::int32_t>(mixed);
}

inline std::int32_t Of(bool v) {
    return v ? 1 : 0;
}
inline std::int32_t Of(std::int32_t v) {
    return v;
}
inline std::int32_t Of(float v) {
    if (v == 0.0f)
        return 0;  // -0 and 0
    return std::bit_cast<std::int32_t>(v);
}
// FNV-1a over the bytes: stable across runs and machines.
inline std::int32_t Of(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}
inline std::int32_t Of(const std::optional<std::string>& s) {
    return s ? Of(std::string_view(*s)) : 0;
}
inline std::int32_t Of(platform::engine::Vec2 v) {
    return Combine(Of(v.x), Of(v.y));
}
inline std::int32_t Of(platform::engine::Color c) {
    return Combine(Combine(Combine(Of(c.r), Of(c.g)), Of(c.b)), Of(c.a));
}
template <class E>
requires std::is_enum_v<E> std::int32_t Of(E e) {
    return static_cast<std::int32_t>(e);
}
// Records with their own GetHashCode().
template <class R>
requires requires(const R& r) {
    r.GetHashCode();
}
std::int32_t Of(const R& r) {
    return r.GetHashCode();
}

// The first field's hash folded with each further field's, in order.
template <class First, class... Rest>
std::int32_t Fields(const First& first, const Rest&... rest) {
    std::int32_t h = Of(first);
    ((h = Combine(h, Of(rest))), ...);
    return h;
}

}  // namespace breakroom::game::recordhash

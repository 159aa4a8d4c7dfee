/*
 * Reads the held value as a number, int, bool, colour, object or text. The casts take the exact
 * type or none; ConvertNumber extends CastNumber with bools and parsed text, and both int
 * conversions pass its result to the free rounding functions. A value that does not fit gives
 * nullopt or nullptr and throws no ScriptError, which leaves the error and its wording to the
 * caller. The type is the variant's index, so ValueType and the variant's alternatives must keep
 * the same order.
 */
#include "platform/vscript/Value.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace breakroom::platform::vscript {

std::string_view ToString(ValueType type) {
    switch (type) {
        case ValueType::None:
            return "none";
        case ValueType::Number:
            return "number";
        case ValueType::String:
            return "string";
        case ValueType::Bool:
            return "bool";
        case ValueType::Color:
            return "colour";
        case ValueType::Vector2:
            return "2D vector";
        case ValueType::Vector3:
            return "3D vector";
        case ValueType::Object:
            return "object";
    }
    return "unknown";
}

// Scene objects and resources share one alternative, a Ref to their common base, so the
// dynamic_cast tells them apart and gives nullptr for the other kind.
engine::SceneObject* Value::object() const {
    if (auto* ref = std::get_if<engine::Ref<engine::Object>>(&_data))
        return dynamic_cast<engine::SceneObject*>(ref->Get());
    return nullptr;
}

engine::Resource* Value::asset() const {
    if (auto* ref = std::get_if<engine::Ref<engine::Object>>(&_data))
        return dynamic_cast<engine::Resource*>(ref->Get());
    return nullptr;
}

std::optional<float> Value::CastNumber() const {
    if (const float* n = number())
        return *n;
    if (IsNone())
        return 0.0f;
    return std::nullopt;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The number must fill the trimmed text: "12px" stops at the p and gives nullopt. "+5" loses its
// plus and reads as 5, while "+-5" keeps it and fails. from_chars ignores the locale, so the
// decimal sign is a point everywhere.
std::optional<float> ParseNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // from_chars takes no leading '+'; the invariant number form does.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    float out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return out;
}

}  // namespace

std::optional<float> Value::ConvertNumber() const {
    // None is settled here as 0, before the bool and text cases.
    if (auto n = CastNumber())
        return n;
    if (const bool* b = boolean())
        return *b ? 1.0f : 0.0f;
    if (const std::string* s = string())
        return ParseNumber(*s);
    return std::nullopt;
}

std::optional<std::int32_t> Value::ConvertInt32RoundHalfToEven() const {
    auto n = ConvertNumber();
    if (!n)
        return std::nullopt;
    return RoundToInt32HalfToEven(*n);
}

std::optional<std::int32_t> Value::ConvertInt32Truncated() const {
    auto n = ConvertNumber();
    if (!n)
        return std::nullopt;
    return TruncateToInt32(*n);
}

std::optional<bool> Value::CastBool() const {
    if (const bool* b = boolean())
        return *b;
    if (IsNone())
        return false;
    return std::nullopt;
}

std::optional<engine::Color> Value::CastColor() const {
    if (const engine::Color* c = color())
        return *c;
    if (IsNone())
        return engine::Color::Clear();
    return std::nullopt;
}

std::string Value::ToText() const {
    switch (type()) {
        case ValueType::None:
            return {};
        case ValueType::Number:
            return fmt::format("{}", *number());
        case ValueType::String:
            return *string();
        case ValueType::Bool:
            return *boolean() ? "True" : "False";
        case ValueType::Color: {
            const engine::Color& c = *color();
            return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
        }
        case ValueType::Vector2:
            return fmt::format("({:.2f}, {:.2f})", vector2()->x, vector2()->y);
        case ValueType::Vector3:
            return fmt::format("({:.2f}, {:.2f}, {:.2f})", vector3()->x, vector3()->y,
                               vector3()->z);
        case ValueType::Object:
            // A destroyed object fails both lookups and gives empty text, as none does.
            if (engine::SceneObject* o = object())
                return o->name();
            if (engine::Resource* r = asset())
                return r->name();
            return {};
    }
    return {};
}

// Taking a double keeps the limits exact; as a float, 2147483647 would become 2147483648. The
// negated range test also refuses NaN, which fails every comparison.
std::optional<std::int32_t> RoundToInt32HalfToEven(double value) {
    // The halves at either end still round into the range (to the even end value).
    if (!(value >= -2147483648.5 && value <= 2147483647.5))
        return std::nullopt;
    // The half-to-even rule comes from the floating-point rounding mode, which must stay at its
    // default.
    double r = std::nearbyint(value);
    // 2147483647.5 passes the first test but rounds to 2147483648 and is refused here;
    // -2147483648.5 rounds to -2147483648 and is kept.
    if (r > 2147483647.0 || r < -2147483648.0)
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<std::int32_t> TruncateToInt32(double value) {
    // Truncating before the test lets 2147483647.9 through as 2147483647. The test must precede
    // the cast, which is undefined for values out of range.
    double t = std::trunc(value);
    if (!(t >= -2147483648.0 && t <= 2147483647.0))
        return std::nullopt;
    return static_cast<std::int32_t>(t);
}

}  // namespace breakroom::platform::vscript

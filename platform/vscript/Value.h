#pragma once
// Value: what a scripting variable holds. One of none, a number (single-precision float; the
// layer keeps every number as a float), a string, a bool, a colour, a 2D or 3D vector, or an
// engine object (a scene object, or a resource such as a picture). Readers that need a number
// choose how strict to be: a cast accepts numbers only, a conversion also reads bools and numeric
// text. None reads as 0, false or the clear colour.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::vscript {

enum class ValueType : std::uint8_t { None, Number, String, Bool, Color, Vector2, Vector3, Object };

// "none", "number", "string", ... as messages name the types.
std::string_view ToString(ValueType type);

class Value {
public:
    Value() = default;
    Value(float number) : _data(number) {}
    // Ints and doubles are held as floats, as every number of the layer.
    Value(std::int32_t number) : _data(static_cast<float>(number)) {}
    Value(double number) : _data(static_cast<float>(number)) {}
    Value(bool flag) : _data(flag) {}
    Value(std::string text) : _data(std::move(text)) {}
    // Spelled out so that a literal does not turn into a bool.
    Value(const char* text) : _data(std::string(text)) {}
    Value(std::string_view text) : _data(std::string(text)) {}
    Value(engine::Color color) : _data(color) {}
    Value(engine::Vec2 vector) : _data(vector) {}
    Value(engine::Vec3 vector) : _data(vector) {}
    Value(engine::SceneObject* object) : _data(engine::Ref<engine::Object>(object)) {}
    Value(engine::Ref<engine::SceneObject> object) : _data(engine::Ref<engine::Object>(object)) {}
    Value(engine::Resource* asset) : _data(engine::Ref<engine::Object>(asset)) {}

    ValueType type() const { return static_cast<ValueType>(_data.index()); }
    bool IsNone() const { return type() == ValueType::None; }

    // The held value when it has that type, else nullptr.
    const float* number() const { return std::get_if<float>(&_data); }
    const std::string* string() const { return std::get_if<std::string>(&_data); }
    const bool* boolean() const { return std::get_if<bool>(&_data); }
    const engine::Color* color() const { return std::get_if<engine::Color>(&_data); }
    const engine::Vec2* vector2() const { return std::get_if<engine::Vec2>(&_data); }
    const engine::Vec3* vector3() const { return std::get_if<engine::Vec3>(&_data); }
    // The scene object, or nullptr when the value holds none (or a resource) or it was destroyed.
    engine::SceneObject* object() const;
    // The resource, or nullptr when the value holds none (or a scene object) or it was destroyed.
    engine::Resource* asset() const;

    // A number for readers that need one: the number itself, 0 for none, nullopt otherwise.
    std::optional<float> CastNumber() const;
    // The lenient form: also a bool (1 or 0) and text that reads as a number in the invariant
    // form ("12", " -2.5 ", "1e3"); nullopt for anything else.
    std::optional<float> ConvertNumber() const;
    // ConvertNumber rounded to the nearest int with halves to the even neighbour (2.5 -> 2,
    // 3.5 -> 4); nullopt when not a number or outside the 32-bit range.
    std::optional<std::int32_t> ConvertInt32RoundHalfToEven() const;
    // ConvertNumber truncated toward zero (2.9 -> 2, -2.9 -> -2); nullopt as above.
    std::optional<std::int32_t> ConvertInt32Truncated() const;
    // The bool itself, false for none, nullopt otherwise.
    std::optional<bool> CastBool() const;
    // The colour itself, the clear colour (0, 0, 0, 0) for none, nullopt otherwise.
    std::optional<engine::Color> CastColor() const;

    // The text form: "" for none, numbers in their shortest form ("3", "1.5"), "True" and
    // "False", "RGBA(1.000, 0.000, 0.000, 1.000)", "(1.00, 2.00)", an object's name.
    std::string ToText() const;

    friend bool operator==(const Value& a, const Value& b) { return a._data == b._data; }

private:
    std::variant<std::monostate, float, std::string, bool, engine::Color, engine::Vec2,
                 engine::Vec3, engine::Ref<engine::Object>>
        _data;
};

// Rounds to the nearest int, halves to the even neighbour; nullopt outside the 32-bit range
// (and for NaN).
std::optional<std::int32_t> RoundToInt32HalfToEven(double value);
// Truncates toward zero; nullopt outside the 32-bit range (and for NaN).
std::optional<std::int32_t> TruncateToInt32(double value);

}  // namespace breakroom::platform::vscript

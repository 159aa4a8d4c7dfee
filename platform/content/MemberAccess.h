#pragma once
// Code that reaches described members by name (a value driven into "maxThrowForce.constantValue"
// of a component) sees each field's value through a ValueType: what the value is (a number, a
// record held by value, a reference to an object, a list) and how to reach into it. A field
// held in a member is reached in place (FieldInfo::Address); a property gives a copy
// (FieldInfo::GetValue) that is written back with FieldInfo::SetValue once it has changed.
// Values travel as MemberValue: a value and its type.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/content/CodecBase.h"
#include "platform/content/TypeDescriptor.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::content {

struct ValueType;

// A copy of one value and its type; empty (`data` null) for none.
struct MemberValue {
    std::shared_ptr<void> data;
    const ValueType* type = nullptr;
    explicit operator bool() const { return data != nullptr; }
};

struct ValueType {
    const std::type_info* type = nullptr;
    // A described record held by value: its descriptor; null otherwise.
    const TypeDescriptor* record = nullptr;
    // A reference to an engine object: the object it reaches now, or null.
    engine::Object* (*referenced)(const void* value) = nullptr;
    // A number (int32 or float): writes `number` into `value`, whole numbers truncated toward
    // zero and saturated; and reads one.
    void (*fromNumber)(void* value, double number) = nullptr;
    double (*toNumber)(const void* value) = nullptr;
    // A list: its element type, its length, and one element in place.
    const ValueType* element = nullptr;
    std::size_t (*size)(const void* value) = nullptr;
    void* (*elementAt)(void* value, std::size_t index) = nullptr;

    bool IsNumber() const { return fromNumber != nullptr; }
    bool IsList() const { return element != nullptr; }
};

namespace detail {

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<engine::Ref<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
// Elements of a list of flags have no place of their own.
template <typename A>
struct IsVector<std::vector<bool, A>> : std::false_type {};

template <typename T>
double ToNumber(const void* v) {
    return static_cast<double>(*static_cast<const T*>(v));
}

template <typename T>
void FromNumber(void* v, double n) {
    if constexpr (std::is_floating_point_v<T>) {
        *static_cast<T*>(v) = static_cast<T>(n);
    } else {
        // Truncation toward zero, saturated at the type's ends (NaN gives 0).
        constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
        T out = 0;
        if (n >= hi)
            out = std::numeric_limits<T>::max();
        else if (n <= lo)
            out = std::numeric_limits<T>::min();
        else if (n == n)
            out = static_cast<T>(n);
        *static_cast<T*>(v) = out;
    }
}

}  // namespace detail

// The ValueType of T, made once per type.
template <typename T>
const ValueType& ValueTypeOf() {
    static const ValueType info = [] {
        ValueType t;
        t.type = &typeid(T);
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, std::int32_t>) {
            t.fromNumber = &detail::FromNumber<T>;
            t.toNumber = &detail::ToNumber<T>;
        } else if constexpr (detail::IsRef<T>::value) {
            t.referenced = [](const void* v) -> engine::Object* {
                return static_cast<const T*>(v)->Get();
            };
        } else if constexpr (detail::IsVector<T>::value) {
            using E = typename T::value_type;
            t.element = &ValueTypeOf<E>();
            t.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
            t.elementAt = [](void* v, std::size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
        } else if constexpr (std::is_class_v<T> && Describable<T> &&
                             !std::is_base_of_v<engine::Object, T>) {
            t.record = &DescriptorOf<T>();
        }
        return t;
    }();
    return info;
}

// A copy of `value` as a MemberValue.
template <typename T>
MemberValue MakeMemberValue(T value) {
    return {std::make_shared<T>(std::move(value)), &ValueTypeOf<T>()};
}

}  // namespace breakroom::platform::content

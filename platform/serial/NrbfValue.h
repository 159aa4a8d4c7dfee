#pragma once
// The value tree of the binary object format: what the reader decodes a stream into and what
// the writer writes. A class object has a class name, a library name (empty for a system
// class) and ordered members, each with a name, a declared member type and a value. The game
// maps such a tree to its own record by member name, so layout details of the stream (record
// order, references, reused layouts) never reach it.
//
// Nested objects and arrays are held by shared pointer: an object that two members refer to is
// one node, which the writer writes once and refers to twice, as the format does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/serial/Result.h"

namespace breakroom::platform::serial {

// How a member's type is described in a class record (BinaryTypeEnum).
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitive types of the format (PrimitiveTypeEnum). This module reads and writes the
// fixed-width ones; Char and Decimal are refused with an error, and Null and String are never
// the type of a primitive value.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

std::string_view ToString(BinaryType type);
// "Int32", "Single", ...; "unknown" for a value outside the enumeration.
std::string_view ToString(PrimitiveType type);
// Bytes of one value of a type this module reads and writes; 0 for any other type.
std::size_t PrimitiveSize(PrimitiveType type);

// A duration in 100-nanosecond ticks.
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

// A point in time as stored: ticks in the low 62 bits, the time-zone kind in the top two.
struct DateTime {
    std::int64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};

// One primitive value; the alternative held decides its PrimitiveType.
using Primitive =
    std::variant<bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                 std::uint32_t, std::int64_t, std::uint64_t, float, double, TimeSpan, DateTime>;

template <typename T>
inline constexpr PrimitiveType kPrimitiveTypeOf = PrimitiveType::Null;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<bool> = PrimitiveType::Boolean;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<std::uint8_t> = PrimitiveType::Byte;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<std::int8_t> = PrimitiveType::SByte;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<std::int16_t> = PrimitiveType::Int16;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<std::uint16_t> = PrimitiveType::UInt16;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<std::int32_t> = PrimitiveType::Int32;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<std::uint32_t> = PrimitiveType::UInt32;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<std::int64_t> = PrimitiveType::Int64;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<std::uint64_t> = PrimitiveType::UInt64;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<float> = PrimitiveType::Single;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<double> = PrimitiveType::Double;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<TimeSpan> = PrimitiveType::TimeSpan;
template <>
inline constexpr PrimitiveType kPrimitiveTypeOf<DateTime> = PrimitiveType::DateTime;

PrimitiveType TypeOf(const Primitive& value);

// A member's declared type as a class record describes it.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    // For Primitive and PrimitiveArray.
    PrimitiveType primitiveType = PrimitiveType::Null;
    // For SystemClass and Class: the declared class; the value may be of a derived class.
    std::string className;
    // For Class: the library that declares the class.
    std::string libraryName;

    static MemberType Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
    }
    static MemberType Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
    }
    static MemberType ObjectArray() {
        return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}};
    }
    static MemberType StringArray() {
        return {BinaryType::StringArray, PrimitiveType::Null, {}, {}};
    }
    static MemberType PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }

    bool operator==(const MemberType&) const = default;
};

// "Primitive Int32", "SystemClass 'System.Collections...'", "String", ...
std::string Describe(const MemberType& type);

struct ClassObject;
struct PrimitiveArray;
struct ObjectArray;
using ClassObjectPtr = std::shared_ptr<const ClassObject>;
using PrimitiveArrayPtr = std::shared_ptr<const PrimitiveArray>;
using ObjectArrayPtr = std::shared_ptr<const ObjectArray>;

// A member's value or an array element: null, a primitive, a string, a class object or an array.
class Value {
public:
    enum class Kind { Null, Primitive, String, Object, PrimitiveArray, ObjectArray };

    Value() = default;  // null
    static Value Of(Primitive value);
    static Value String(std::string text);
    static Value Object(ClassObjectPtr object);
    static Value Array(PrimitiveArrayPtr array);
    static Value Array(ObjectArrayPtr array);

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }

    // Each is null unless the value is of that kind.
    const serial::Primitive* AsPrimitive() const;
    const std::string* AsString() const;
    const ClassObject* AsObject() const;
    const serial::PrimitiveArray* AsPrimitiveArray() const;
    const serial::ObjectArray* AsObjectArray() const;
    // The shared object itself, to keep it beyond this value; null unless an object.
    ClassObjectPtr ObjectPtr() const;

    // The shared node of an object or array (what makes two values the same object); null
    // for other kinds.
    const void* Identity() const;

    // Compares contents, not identity: two separately built trees with the same values are equal.
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, serial::Primitive, std::string, ClassObjectPtr, PrimitiveArrayPtr,
                 ObjectArrayPtr>
        _data;
};

// "null", "Int32 7", "a string", "an object of class 'PlayerData'", "an array of Int32", ...
std::string Describe(const Value& value);

struct Member {
    std::string name;
    MemberType type;
    Value value;

    // A primitive member whose declared type is the value's own.
    static Member Of(std::string name, Primitive value);
    static Member Int32(std::string name, std::int32_t value) { return Of(std::move(name), value); }
    static Member Single(std::string name, float value) { return Of(std::move(name), value); }
    static Member Boolean(std::string name, bool value) { return Of(std::move(name), value); }

    bool operator==(const Member&) const = default;
};

struct ClassObject {
    std::string className;
    // Empty for a system class (one the format writes without a library record).
    std::string libraryName;
    // In declaration order; readers match by name, not position.
    std::vector<Member> members;

    // The first member of that name, or null.
    const Member* Find(std::string_view name) const;

    // The value of a primitive member of exactly type T, or an error naming the class, the member
    // and what was found (an absent member, another type, a non-primitive).
    template <typename T>
    Result<T> Get(std::string_view name) const;

    bool operator==(const ClassObject&) const = default;
};

// Every item holds a value of `type`.
struct PrimitiveArray {
    PrimitiveType type = PrimitiveType::Int32;
    std::vector<Primitive> items;

    bool operator==(const PrimitiveArray&) const = default;
};

// An array of any values, or (stringsOnly) of strings and nulls only.
struct ObjectArray {
    bool stringsOnly = false;
    std::vector<Value> items;

    bool operator==(const ObjectArray&) const = default;
};

// The error for a member that is absent or not of the expected kind.
Error MemberError(const ClassObject& owner, std::string_view member, std::string_view expected);

template <typename T>
Result<T> ClassObject::Get(std::string_view name) const {
    constexpr PrimitiveType kType = kPrimitiveTypeOf<T>;
    static_assert(kType != PrimitiveType::Null, "Get<T> needs a primitive type");
    const Member* member = Find(name);
    if (member != nullptr) {
        if (const Primitive* primitive = member->value.AsPrimitive()) {
            if (const T* typed = std::get_if<T>(primitive)) {
                return *typed;
            }
        }
    }
    return MemberError(*this, name, ToString(kType));
}

}  // namespace breakroom::platform::serial

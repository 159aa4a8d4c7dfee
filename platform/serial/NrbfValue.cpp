/*
 * Implements the value tree that a decoded stream becomes. A Value wraps one variant: the
 * factories fill it, GetKind turns its index into a kind, and the accessors return a pointer or
 * null. Equality and the text descriptions switch on that kind and then dereference the matching
 * accessor, which works because the factories turn null pointers into null values. Objects and
 * arrays are shared nodes, so copying a Value copies a pointer to them and not their contents.
 */
#include "platform/serial/NrbfValue.h"

#include <fmt/format.h>

namespace breakroom::platform::serial {

// Without a default label, compilers can warn when a new enumerator has no case. A number cast
// from outside the enumeration falls through to "unknown".
std::string_view ToString(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "unknown";
}

// Also names the types that no Primitive alternative can hold, such as Char and Decimal, so that a
// message can still mention them.
std::string_view ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    return "unknown";
}

// TimeSpan and DateTime each wrap one 64-bit integer, hence 8. Ten Int32 values take 10 * 4 = 40
// bytes. Callers have to treat 0 as "not supported" before multiplying or dividing by it.
std::size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

// The decay matters: v is a const reference, and kPrimitiveTypeOf of "const std::int32_t&" would
// pick the primary template and give Null instead of Int32. An alternative added to Primitive
// needs its own specialization for the same reason.
PrimitiveType TypeOf(const Primitive& value) {
    return std::visit([](const auto& v) { return kPrimitiveTypeOf<std::decay_t<decltype(v)>>; },
                      value);
}

// Prints just the fields that carry meaning for the kind, for example "PrimitiveArray Single";
// kinds without further detail give their name alone.
std::string Describe(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return fmt::format("{} {}", ToString(type.binaryType), ToString(type.primitiveType));
        case BinaryType::SystemClass:
            return fmt::format("SystemClass '{}'", type.className);
        case BinaryType::Class:
            return fmt::format("Class '{}' of library '{}'", type.className, type.libraryName);
        default:
            return std::string(ToString(type.binaryType));
    }
}

Value Value::Of(Primitive value) {
    Value v;
    v._data = value;
    return v;
}

// An empty text still makes a String value, not a null one.
Value Value::String(std::string text) {
    Value v;
    v._data = std::move(text);
    return v;
}

// A null pointer leaves the default null value, so a Value made here with kind Object has an
// object behind it. operator== and Describe dereference AsObject without a check and rely on this.
Value Value::Object(ClassObjectPtr object) {
    Value v;
    if (object) {
        v._data = std::move(object);
    }
    return v;
}

// Same null rule as Object. The pointer type selects the overload, so a bare nullptr would be
// ambiguous between the two.
Value Value::Array(PrimitiveArrayPtr array) {
    Value v;
    if (array) {
        v._data = std::move(array);
    }
    return v;
}

Value Value::Array(ObjectArrayPtr array) {
    Value v;
    if (array) {
        v._data = std::move(array);
    }
    return v;
}

// The numbers are positions in the declaration of _data: 1 is the primitive, 5 the object array.
// Reordering or inserting alternatives there means changing these cases too. Index 0, the
// monostate, lands in the default and reads as Null.
Value::Kind Value::GetKind() const {
    switch (_data.index()) {
        case 1:
            return Kind::Primitive;
        case 2:
            return Kind::String;
        case 3:
            return Kind::Object;
        case 4:
            return Kind::PrimitiveArray;
        case 5:
            return Kind::ObjectArray;
        default:
            return Kind::Null;
    }
}

// Points into this Value, as AsString does, so the result is good only until the Value is assigned
// or destroyed.
const Primitive* Value::AsPrimitive() const {
    return std::get_if<serial::Primitive>(&_data);
}

const std::string* Value::AsString() const {
    return std::get_if<std::string>(&_data);
}

// Points at the shared node, which lives as long as some shared pointer holds it; this call adds
// no owner.
const ClassObject* Value::AsObject() const {
    const auto* p = std::get_if<ClassObjectPtr>(&_data);
    return p != nullptr ? p->get() : nullptr;
}

// Returns a copy of the shared pointer, so the caller becomes an owner and the object can outlive
// this Value.
ClassObjectPtr Value::ObjectPtr() const {
    const auto* p = std::get_if<ClassObjectPtr>(&_data);
    return p != nullptr ? *p : nullptr;
}

const PrimitiveArray* Value::AsPrimitiveArray() const {
    const auto* p = std::get_if<PrimitiveArrayPtr>(&_data);
    return p != nullptr ? p->get() : nullptr;
}

const ObjectArray* Value::AsObjectArray() const {
    const auto* p = std::get_if<ObjectArrayPtr>(&_data);
    return p != nullptr ? p->get() : nullptr;
}

// The last accessor already returns null for nulls, primitives and strings. Two null results
// therefore do not mean the same node; test for null before comparing.
const void* Value::Identity() const {
    if (const ClassObject* o = AsObject()) {
        return o;
    }
    if (const serial::PrimitiveArray* a = AsPrimitiveArray()) {
        return a;
    }
    return AsObjectArray();
}

// Equal kinds are established first, so both sides of each comparison below have something to
// dereference. Objects and object arrays recurse through their members and items. Primitives must
// hold the same alternative: Int32 7 differs from Int64 7, and a NaN differs even from itself.
bool Value::operator==(const Value& other) const {
    if (GetKind() != other.GetKind()) {
        return false;
    }
    switch (GetKind()) {
        case Kind::Null:
            return true;
        case Kind::Primitive:
            return *AsPrimitive() == *other.AsPrimitive();
        case Kind::String:
            return *AsString() == *other.AsString();
        case Kind::Object:
            return *AsObject() == *other.AsObject();
        case Kind::PrimitiveArray:
            return *AsPrimitiveArray() == *other.AsPrimitiveArray();
        case Kind::ObjectArray:
            return *AsObjectArray() == *other.AsObjectArray();
    }
    return false;
}

// A primitive is described by type alone: an Int32 of 7 gives "a value of type Int32". For object
// arrays the stringsOnly flag decides, not the items, so an empty array still has a definite
// description.
std::string Describe(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Primitive:
            return fmt::format("a value of type {}", ToString(TypeOf(*value.AsPrimitive())));
        case Value::Kind::String:
            return "a string";
        case Value::Kind::Object:
            return fmt::format("an object of class '{}'", value.AsObject()->className);
        case Value::Kind::PrimitiveArray:
            return fmt::format("an array of {}", ToString(value.AsPrimitiveArray()->type));
        case Value::Kind::ObjectArray:
            return value.AsObjectArray()->stringsOnly ? "an array of strings"
                                                      : "an array of objects";
    }
    return "unknown";
}

// Deriving the type from the value keeps the two in step: a float gives a member declared
// Primitive Single, a double one declared Primitive Double.
Member Member::Of(std::string name, Primitive value) {
    return {std::move(name), MemberType::Of(TypeOf(value)), Value::Of(value)};
}

// Scans in order, so a later member with a repeated name is not reachable here. The pointer leads
// into members and is invalidated when that vector reallocates.
const Member* ClassObject::Find(std::string_view name) const {
    for (const Member& m : members) {
        if (m.name == name) {
            return &m;
        }
    }
    return nullptr;
}

// Looks the member up again to tell absence from a wrong type, but does not test whether the type
// is in fact wrong; Get calls it only after its own match failed. Asking for an Int32 named
// "level" that holds text gives "member 'level' of class 'PlayerData' holds a string, expected
// Int32".
Error MemberError(const ClassObject& owner, std::string_view member, std::string_view expected) {
    const Member* found = owner.Find(member);
    if (found == nullptr) {
        return {fmt::format("class '{}' has no member '{}' (expected {})", owner.className, member,
                            expected),
                std::nullopt};
    }
    return {fmt::format("member '{}' of class '{}' holds {}, expected {}", member, owner.className,
                        Describe(found->value), expected),
            std::nullopt};
}

}  // namespace breakroom::platform::serial

/*
 * Converts between a plain run of 32-bit ints and the class object that stands for such a list in
 * a value tree. Building wraps the items in an array, the array in a list object and, on request,
 * the object in a named member of an owner. Reading takes the same steps backwards: it finds the
 * owner's member, checks class, size and array of the list, and copies out the items in use.
 * Failures on the way back are returned as errors, with the owner's name added in the outermost
 * step.
 */
#include "platform/serial/NrbfList.h"

#include <memory>

#include <fmt/format.h>

namespace breakroom::platform::serial {
namespace {

// The class name up to the library of the generic argument.
constexpr std::string_view kInt32ListGenericName =
    "System.Collections.Generic.List`1[[System.Int32,";

}  // namespace

// Items 7 and 9 give `_items` {7, 9} and `_size` 2. An empty span gives a list object with an
// empty array, not a null value.
Value MakeInt32List(std::span<const std::int32_t> items) {
    auto array = std::make_shared<PrimitiveArray>();
    array->type = PrimitiveType::Int32;
    array->items.assign(items.begin(), items.end());
    auto list = std::make_shared<ClassObject>();
    list->className = std::string(kInt32ListClassName);
    list->members = {
        {"_items", MemberType::PrimitiveArray(PrimitiveType::Int32),
         Value::Array(std::move(array))},
        Member::Int32("_size", static_cast<std::int32_t>(items.size())),
        Member::Int32("_version", 0),
    };
    return Value::Object(std::move(list));
}

Member Int32ListMember(std::string name, std::span<const std::int32_t> items) {
    return {std::move(name), MemberType::SystemClass(std::string(kInt32ListClassName)),
            MakeInt32List(items)};
}

Result<std::vector<std::int32_t>> ReadInt32List(const Value& list) {
    if (list.IsNull()) {
        return std::vector<std::int32_t>{};
    }
    const ClassObject* object = list.AsObject();
    // The matched prefix ends in the comma after System.Int32, so a list of another element type
    // fails here. Testing the pointer first keeps className from being read through null.
    if (object == nullptr || !object->className.starts_with(kInt32ListGenericName)) {
        return Error{fmt::format("expected a list of Int32, found {}", Describe(list)),
                     std::nullopt};
    }
    auto size = object->Get<std::int32_t>("_size");
    if (!size) {
        return size.GetError();
    }
    const Member* items = object->Find("_items");
    const PrimitiveArray* array = items != nullptr ? items->value.AsPrimitiveArray() : nullptr;
    if (array == nullptr || array->type != PrimitiveType::Int32) {
        return MemberError(*object, "_items", "an array of Int32");
    }
    // The loop below indexes by `_size`, so this check keeps it inside the array. With four
    // entries, a `_size` of 3 skips the spare one, 4 takes them all, and 5 or -1 is refused.
    if (*size < 0 || static_cast<std::size_t>(*size) > array->items.size()) {
        return Error{fmt::format("list of Int32: _size {} is outside its array of {} entries",
                                 *size, array->items.size()),
                     std::nullopt};
    }
    std::vector<std::int32_t> out;
    out.reserve(static_cast<std::size_t>(*size));
    for (std::size_t i = 0; i < static_cast<std::size_t>(*size); ++i) {
        // An entry is a variant with a type of its own, so the array's declared type does not
        // prove what it holds.
        const auto* item = std::get_if<std::int32_t>(&array->items[i]);
        if (item == nullptr) {
            return Error{fmt::format("list of Int32: entry {} is a {}", i,
                                     ToString(TypeOf(array->items[i]))),
                         std::nullopt};
        }
        out.push_back(*item);
    }
    return out;
}

Result<std::vector<std::int32_t>> GetInt32List(const ClassObject& owner, std::string_view name) {
    const Member* member = owner.Find(name);
    if (member == nullptr) {
        return MemberError(owner, name, "a list of Int32");
    }
    auto items = ReadInt32List(member->value);
    if (!items) {
        return Error{fmt::format("member '{}' of class '{}': {}", name, owner.className,
                                 items.GetError().message),
                     std::nullopt};
    }
    return items;
}

}  // namespace breakroom::platform::serial

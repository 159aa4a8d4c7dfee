#pragma once
// The format's standard list of 32-bit ints, a system class of three members: `_items` (an
// Int32 array, possibly longer than the list: spare capacity), `_size` (how many of its
// entries are items) and `_version` (a change counter). Records hold such a list as a member
// of type SystemClass named kInt32ListClassName.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/NrbfValue.h"
#include "platform/serial/Result.h"

namespace breakroom::platform::serial {

inline constexpr std::string_view kInt32ListClassName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// A list object holding `items`, with no spare capacity and `_version` 0.
Value MakeInt32List(std::span<const std::int32_t> items);

// A member of type SystemClass kInt32ListClassName holding a list of `items`.
Member Int32ListMember(std::string name, std::span<const std::int32_t> items);

// The items of a list value: the first `_size` entries of `_items`. A null value (a record
// written without its list) reads as no items. Refused with an error: another class, a missing
// or mistyped `_items` or `_size`, a `_size` below 0 or beyond the array. Other runtimes name
// the library inside the class name differently, so only the generic type before it is matched.
Result<std::vector<std::int32_t>> ReadInt32List(const Value& list);

// ReadInt32List of the member `name` of `owner`, with errors naming the member.
Result<std::vector<std::int32_t>> GetInt32List(const ClassObject& owner, std::string_view name);

}  // namespace breakroom::platform::serial

#pragma once
// Readable names for the state machine's messages: the class name of an owner or an
// enumeration (TypeNameOf) and the name of an enumeration value (ValueNameOf), each from a
// table the type supplies next to its declaration, found by argument-dependent lookup:
//
//   constexpr std::string_view TypeNameOf(TypeTag<UIStateId>) { return "UIStateId"; }
//   std::string_view ValueNameOf(UIStateId id);  // "ALLCLOSED", ...
//
// A value outside its table prints as its number.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace breakroom::game {

template <typename T>
struct TypeTag {};

// The name of value `v` in `names` (indexed by the value), or its number when outside.
template <typename E, std::size_t N>
std::string ValueNameFrom(const std::array<std::string_view, N>& names, E v) {
    const auto i = static_cast<std::underlying_type_t<E>>(v);
    if (i >= 0 && static_cast<std::size_t>(i) < N)
        return std::string(names[static_cast<std::size_t>(i)]);
    return std::to_string(i);
}

// "True" or "False", as the machine's messages write flags.
constexpr std::string_view FlagName(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace breakroom::game

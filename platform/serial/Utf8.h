#pragma once
// UTF-8 validation for the strings of the binary object format, which are UTF-8 by definition:
// a string that is not is refused on reading and on writing rather than passed on mangled.

#include <cstddef>
#include <optional>
#include <string_view>

namespace breakroom::platform::serial {

// The index of the first byte that does not start or continue a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points above U+10FFFF are not well formed), or none.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

}  // namespace breakroom::platform::serial

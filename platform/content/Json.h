#pragma once
// The JSON value of content files and the small helpers every reader and writer shares.
// Members keep their file order, so errors come in file order and written files read in the
// order fields are declared.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace breakroom::platform::content {

using Json = nlohmann::ordered_json;

// What a value is, for "found ..." in messages: `"fast"` (shortened when long), `12`, `true`,
// `null`, `a list`, `an object`.
std::string DescribeJson(const Json& value);

// A float as a JSON number that reads back as the same float and prints in its shortest form
// (0.1f is written 0.1, not 0.100000001); whole values are written as integers.
Json FloatToJson(float value);

// True when the two documents hold the same values, whatever the order of object members.
bool SameDocument(const Json& a, const Json& b);

// The text of a content file: two spaces of indent, one member or list item a line, except a
// list of one to four numbers (a vector, a colour, a curve key), which stays on one line as
// `[0, 2, -6]`; a newline at the end. Members keep their order.
std::string ContentText(const Json& document);

}  // namespace breakroom::platform::content

#pragma once
// An analytics event's parameters: names to plain values (none, a flag, a whole number, a
// number, a text). Kept in name order, so an event is written the same way every run.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace breakroom::platform::analytics {

using ParameterValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using Parameters = std::map<std::string, ParameterValue, std::less<>>;

// The parameter every event carries: when it was raised, in UTC milliseconds since the epoch.
inline constexpr std::string_view kTimestampParameter = "event_timestamp";

// One event as one line of JSON (no newline):
// {"name":"level_ended","event_timestamp":1766668800000,"parameters":{"result":"won"}}.
// "event_timestamp" is lifted out of the parameters; a non-finite number is written as null.
std::string EventToJsonLine(std::string_view name, const Parameters& parameters);

}  // namespace breakroom::platform::analytics

#pragma once
// The known name closest to a mistyped one, for "did you mean ...?" in messages.

#include <span>
#include <string>
#include <string_view>

namespace breakroom::platform::content {

// The candidate nearest to `name` by edit distance, ignoring case, when it is near enough to
// be a likely typo (at most a third of the name's length, and at least 2 edits allowed), or
// else the one candidate the name is the start of ("arg" for "argument"); empty otherwise.
std::string NearestName(std::string_view name, std::span<const std::string> candidates);

// " (did you mean \"Spinner\"?)" or "" when nothing is near.
std::string DidYouMean(std::string_view name, std::span<const std::string> candidates);

}  // namespace breakroom::platform::content

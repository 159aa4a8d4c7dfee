#pragma once
// Reading a JSON file, with syntax errors reported by line and column.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/ContentError.h"
#include "platform/content/Json.h"

namespace breakroom::platform::content {

// Parses JSON text; on a syntax error adds it to `report` (naming `file`, the line and the
// column) and returns nothing.
std::optional<Json> ParseJson(std::string_view text, const std::string& file,
                              ContentReport& report);

// Reads and parses a file; a file that cannot be read is reported the same way.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& file,
                                 ContentReport& report);

}  // namespace breakroom::platform::content

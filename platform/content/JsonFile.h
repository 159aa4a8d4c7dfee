#pragma once
// Reading a JSON file, with syntax errors reported by line and column.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/ContentError.h"
#include "platform/content/Json.h"

namespace breakroom::platform::content {

// The largest content file read: far above any real one (the biggest scene is well under
// 100 KiB), low enough that a runaway file cannot take the memory with it.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{8} << 20;

// Parses JSON text; on a syntax error adds it to `report` (naming `file`, the line and the
// column) and returns nothing.
std::optional<Json> ParseJson(std::string_view text, const std::string& file,
                              ContentReport& report);

// Reads and parses a file; a file that cannot be read is reported the same way.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& file,
                                 ContentReport& report);

}  // namespace breakroom::platform::content

#pragma once
// Reading a whole file into memory: the one way the engine and every module read a file they
// need whole (pictures, fonts, clips, content files, saves).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Result.h"

namespace breakroom::platform::engine {

// Largest file ReadWholeFile reads unless told otherwise: far beyond any file of the game.
inline constexpr std::size_t kDefaultMaxFileBytes = std::size_t{16} << 20;

// The whole content of the file at `path`; an error naming the file if it cannot be opened or
// read, is not a regular file, or holds more than `maxBytes`.
Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                std::size_t maxBytes = kDefaultMaxFileBytes);

// The same as text.
Result<std::string> ReadTextFile(const std::filesystem::path& path,
                                 std::size_t maxBytes = kDefaultMaxFileBytes);

}  // namespace breakroom::platform::engine

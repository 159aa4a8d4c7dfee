#pragma once
// Reading a whole file into memory: the one way the engine and every module read a file they
// need whole (pictures, fonts, clips, content files, saves).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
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

// For modules that work on files by hand (serial's crash-safe writes): "cannot <step> '<path>':
// <the system's reason for errno `error`>".
Error FileError(std::string_view step, const std::filesystem::path& path, int error);

// Stored data written by this process so far: every committed settings change and every file
// written whole (saves). A host whose file system must be copied to lasting storage (the
// browser's, to IndexedDB) copies it when the count has moved.
void NoteStoredWrite();
std::uint64_t StoredWriteCount();

// A file descriptor closed on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    bool IsValid() const { return _fd >= 0; }
    // Closes now, reporting the result: a failed close can mean lost writes.
    int Close();

private:
    int _fd;
};

}  // namespace breakroom::platform::engine

/*
 * Reads whole files into memory under a byte limit and keeps a process-wide count of stored
 * writes. ReadTextFile goes through ReadWholeFile, which holds its descriptor in a Descriptor so
 * that every early return closes it. System call failures become errors through FileError, which
 * takes errno as an argument.
 */
#include "platform/engine/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace breakroom::platform::engine {

namespace {
std::atomic<std::uint64_t> gStoredWrites{0};
}  // namespace

void NoteStoredWrite() {
    // Relaxed order keeps the count exact across threads but orders no other memory, so a reader
    // learns only that the number moved.
    gStoredWrites.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t StoredWriteCount() {
    return gStoredWrites.load(std::memory_order_relaxed);
}

Error FileError(std::string_view step, const std::filesystem::path& path, int error) {
    return {fmt::format("cannot {} '{}': {}", step, path.string(), std::strerror(error)),
            std::nullopt};
}

Descriptor::~Descriptor() {
    if (_fd >= 0)
        ::close(_fd);
}

int Descriptor::Close() {
    const int result = ::close(_fd);
    // Cleared even when close fails, so that the destructor does not close the same number again,
    // which another open may have been given by then.
    _fd = -1;
    return result;
}

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                std::size_t maxBytes) {
    // Leaves room for maxBytes + 1 below, which would wrap to 0 at the largest size_t.
    maxBytes = std::min(maxBytes, std::numeric_limits<std::size_t>::max() - 1);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid()) {
        return FileError("open", path, errno);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return FileError("inspect", path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return Error{fmt::format("cannot read '{}': not a regular file", path.string()),
                     std::nullopt};
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        return Error{fmt::format("cannot read '{}': it holds {} bytes, more than the {} allowed",
                                 path.string(), size, maxBytes),
                     std::nullopt};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // Read until the end rather than trusting the size: the file may change while it is read.
    for (;;) {
        // A full buffer must grow before the next read, since a read of zero bytes returns 0 and
        // would pass for the end of the file. The buffer may reach one byte past the limit: with
        // maxBytes 10 and a 10-byte file it grows to 11, and the next read either returns 0 and
        // ends the loop, or fills the 11th byte and the file is refused on the next pass.
        if (done == bytes.size()) {
            if (bytes.size() >= maxBytes + 1) {
                return Error{fmt::format("cannot read '{}': it holds more than the {} bytes "
                                         "allowed",
                                         path.string(), maxBytes),
                             std::nullopt};
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileError("read", path, errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) {
        return Error{fmt::format("cannot read '{}': it holds more than the {} bytes allowed",
                                 path.string(), maxBytes),
                     std::nullopt};
    }
    // Drops the unread tail, so a 100-byte file whose buffer grew to 4196 comes back as 100 bytes.
    bytes.resize(done);
    return bytes;
}

Result<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    auto bytes = ReadWholeFile(path, maxBytes);
    if (!bytes)
        return bytes.GetError();
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace breakroom::platform::engine

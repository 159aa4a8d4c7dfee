#include "platform/serial/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/engine/Files.h"

namespace breakroom::platform::serial {
namespace {

using engine::Descriptor;
using engine::FileError;

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

Result<void> WriteFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes) {
    // A temporary name of its own (the target's name, ".tmp-" and six random characters) in
    // the same folder: two writers of one file (a second game, a tool) never share it, and the
    // rename stays inside one file system.
    std::string pattern = path.string() + ".tmp-XXXXXX";
    Descriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    const std::filesystem::path temp = pattern;
    if (!fd.IsValid()) {
        return FileError("create", temp, errno);
    }
    // mkostemp makes the file readable by its owner only; a save is the player's own data,
    // which keeps it so.
    // Any failure from here on leaves the temporary file behind unless removed.
    auto fail = [&](std::string_view step, const std::filesystem::path& what) {
        const int error = errno;
        ::unlink(temp.c_str());
        return FileError(step, what, error);
    };
    if (!WriteAll(fd.Get(), bytes)) {
        return fail("write", temp);
    }
    // The data must be on the device before the rename makes it the save; otherwise a crash
    // could leave the new name pointing at an empty file.
    if (::fsync(fd.Get()) != 0) {
        return fail("flush", temp);
    }
    if (fd.Close() != 0) {
        return fail("close", temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return fail("replace", path);
    }
    // Make the rename itself durable. The new content is in place either way, so a folder that
    // cannot be flushed is not a failure of the save.
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsValid()) {
        ::fsync(folder.Get());
    }
    engine::NoteStoredWrite();
    return {};
}

int RemoveStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds olderThan) {
    std::error_code ec;
    const std::string prefix = path.filename().string() + ".tmp-";
    const auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const auto written = entry.last_write_time(ec);
        if (ec || now - written < olderThan)
            continue;
        if (std::filesystem::remove(entry.path(), ec))
            ++removed;
    }
    return removed;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

Result<void> RemoveFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) {
        return FileError("delete", path, errno);
    }
    return {};
}

}  // namespace breakroom::platform::serial

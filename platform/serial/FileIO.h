#pragma once
// Crash-safe whole-file writes, for save files that must never be left half written (reads are
// the engine's ReadWholeFile, named here too): a write goes to a temporary file in the same folder,
// is flushed to the device and then renamed over the target, so the target holds either the
// previous or the new content at every moment, even if the process or the device dies mid-save.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/serial/Result.h"

namespace breakroom::platform::serial {

using engine::kDefaultMaxFileBytes;
using engine::ReadWholeFile;

// Replaces the file at `path` with `bytes`. The temporary file is "<path>.tmp-XXXXXX" (a fresh
// name per write) in the same folder, so several writers of one path (two running games, a
// tool beside the game) never meet on it: each rename puts a whole file in place and the last
// one wins. After the rename the folder is flushed too, so the new name survives a crash of
// the device. On failure the previous file is untouched, the temporary file is removed, and
// the error names the file and the step that failed.
Result<void> WriteFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes);

// Removes temporary files that writes of `path` left behind when their process was killed
// mid-write ("<path>.tmp-XXXXXX" older than `olderThan`, so a write in progress elsewhere is
// left alone). Returns how many were removed; errors are ignored.
int RemoveStaleTemporaries(const std::filesystem::path& path,
                           std::chrono::seconds olderThan = std::chrono::seconds(60));

// Whether a regular file exists at `path` (false on any error).
bool FileExists(const std::filesystem::path& path);

// Deletes the file at `path`; an error naming the file when it cannot (including when there is
// no such file).
Result<void> RemoveFile(const std::filesystem::path& path);

}  // namespace breakroom::platform::serial

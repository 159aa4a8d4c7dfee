#pragma once
// Owner of the record kept in the data file "gameData.sv" in the persistent-data folder:
// loaded on first use, fresh when there is no file, written on request, deleted on request.
// T derives from PlayerDataHandler<T>, is default-constructible, and maps itself to and from
// the binary object format with ToRecord() and FromRecord().
//
// Saving hands the encoded record to the world's save writer, which writes a temporary file
// beside the old one on its own thread and renames it over it: the frame never waits for the
// disk, and a crash during a save leaves the previous file. A file that exists but is not a
// readable record is moved aside (gameData.sv.corrupt-<timestamp>) with an error naming both files,
// and a fresh record is used: nothing is silently lost.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/chrono.h>

#include "platform/engine/ClassState.h"
#include "platform/engine/Result.h"
#include "platform/engine/World.h"
#include "platform/serial/FileIO.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "platform/serial/SaveWriter.h"
#include "platform/store/Settings.h"

namespace breakroom::game {

inline constexpr const char* kPlayerDataFileName = "gameData.sv";

// The folder's file, or empty when the world keeps no persistent-data folder.
std::filesystem::path PlayerDataFilePath();
// Moves a damaged data file aside; returns where to, or why it could not.
platform::engine::Result<std::filesystem::path> MovePlayerDataAside(
    const std::filesystem::path& file);

template <typename T>
class PlayerDataHandler {
public:
    static std::string FilePath() { return PlayerDataFilePath().string(); }

    static T& Instance() {
        (void)&_reset;
        if (!instance)
            Create();
        return *instance;
    }

    // Loads the record from the file, or makes a fresh one (nothing is written).
    static void Create();
    // Deletes the file (a failure is logged; no file is no failure) and starts a fresh record
    // (not written).
    static void Clear();
    // Hands the record to the world's save writer, which writes it on its own thread: the frame
    // does not wait for the disk. Returns false (logged) when it cannot be saved at all (no
    // persistent-data folder, a record that cannot be encoded); a failure of the disk write
    // itself is logged on a later frame. Without a world it writes at once.
    bool SaveData();
    // Writes the record now and waits for the disk (after any save still waiting, so the file
    // ends with this record). Returns false (logged) when it was not written. For tools.
    bool SaveDataNow();

protected:
    PlayerDataHandler() = default;

private:
    std::optional<std::vector<std::uint8_t>> EncodeForSave(const std::filesystem::path& path) const;

public:
private:
    static inline std::unique_ptr<T> instance;
    static inline platform::engine::ClassStateReset _reset{[] { instance.reset(); }};
};

template <typename T>
void PlayerDataHandler<T>::Create() {
    namespace serial = platform::serial;
    platform::engine::World* world = platform::engine::World::Current();
    instance = std::make_unique<T>();
    std::filesystem::path path = PlayerDataFilePath();
    if (path.empty())
        return;
    // A save still being written comes first, so the record read is the newest.
    if (auto* writer = world ? world->FindService<serial::SaveWriter>() : nullptr)
        writer->Flush();
    // Saves cut short by a killed process leave their temporary files; they hold nothing the
    // record needs.
    serial::RemoveStaleTemporaries(path);
    if (!serial::FileExists(path))
        return;

    std::string problem;
    if (auto bytes = serial::ReadWholeFile(path); !bytes) {
        problem = bytes.GetError().message;
    } else if (auto root = serial::ReadNrbf(*bytes); !root) {
        problem = root.GetError().message;
    } else if (auto read = T::FromRecord(**root); !read) {
        problem = read.GetError().message;
    } else {
        *instance = std::move(*read);
        return;
    }
    auto aside = MovePlayerDataAside(path);
    if (!world)
        return;
    if (aside) {
        world->log.Error(
            "player data: {} is not a readable record ({}); moved it to {} and started fresh",
            path.string(), problem, aside->string());
    } else {
        world->log.Error(
            "player data: {} is not a readable record ({}) and could not be moved aside ({}); "
            "started fresh",
            path.string(), problem, aside.ErrorMessage());
    }
}

template <typename T>
void PlayerDataHandler<T>::Clear() {
    std::filesystem::path path = PlayerDataFilePath();
    // A save still waiting would bring the file back after it is deleted.
    if (auto* world = platform::engine::World::Current())
        if (auto* writer = world->FindService<platform::serial::SaveWriter>())
            writer->Flush();
    // Clearing a record that was never saved has nothing to delete, and is no failure.
    if (path.empty() || !platform::serial::FileExists(path)) {
        instance = std::make_unique<T>();
        return;
    }
    if (auto removed = platform::serial::RemoveFile(path); !removed) {
        if (auto* world = platform::engine::World::Current()) {
            world->log.Error("player data: cannot delete {}: {}", path.string(),
                             removed.GetError().message);
        }
    }
    instance = std::make_unique<T>();
}

template <typename T>
bool PlayerDataHandler<T>::SaveData() {
    namespace serial = platform::serial;
    platform::engine::World* world = platform::engine::World::Current();
    if (!world)
        return SaveDataNow();
    std::filesystem::path path = PlayerDataFilePath();
    auto bytes = EncodeForSave(path);
    if (!bytes)
        return false;
    world->Service<serial::SaveWriter>().Write(std::move(path), std::move(*bytes));
    return true;
}

template <typename T>
bool PlayerDataHandler<T>::SaveDataNow() {
    namespace serial = platform::serial;
    platform::engine::World* world = platform::engine::World::Current();
    std::filesystem::path path = PlayerDataFilePath();
    auto bytes = EncodeForSave(path);
    if (!bytes)
        return false;
    if (auto* writer = world ? world->FindService<serial::SaveWriter>() : nullptr;
        writer && !writer->Flush())
        return false;
    if (auto written = serial::WriteFileAtomically(path, *bytes); !written) {
        if (world)
            world->log.Error("player data: cannot save {}: {}", path.string(),
                             written.GetError().message);
        return false;
    }
    return true;
}

template <typename T>
std::optional<std::vector<std::uint8_t>> PlayerDataHandler<T>::EncodeForSave(
    const std::filesystem::path& path) const {
    platform::engine::World* world = platform::engine::World::Current();
    auto fail = [&](const std::string& why) -> std::optional<std::vector<std::uint8_t>> {
        if (world)
            world->log.Error("player data: cannot save {}: {}", path.string(), why);
        return std::nullopt;
    };
    if (path.empty())
        return fail("there is no persistent-data folder");
    auto bytes = platform::serial::WriteNrbf(static_cast<const T&>(*this).ToRecord());
    if (!bytes)
        return fail(bytes.GetError().message);
    return std::move(*bytes);
}

}  // namespace breakroom::game

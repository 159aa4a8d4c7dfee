#pragma once
// Owner of the record kept in the data file "gameData.sv" in the persistent-data folder:
// loaded on first use, fresh when there is no file, written on request, deleted on request.
// T derives from PlayerDataHandler<T>, is default-constructible, and maps itself to and from
// the binary object format with ToRecord() and FromRecord().
//
// Saving writes a temporary file beside the old one and renames it over it, so a crash during
// a save leaves the previous file. A file that exists but is not a readable record is moved
// aside (gameData.sv.corrupt-<timestamp>) with an error naming both files, and a fresh record
// is used: nothing is silently lost.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/chrono.h>

#include "platform/engine/ClassState.h"
#include "platform/engine/World.h"
#include "platform/serial/FileIO.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "platform/store/Settings.h"

namespace breakroom::game {

inline constexpr const char* kPlayerDataFileName = "gameData.sv";

// The folder's file, or empty when the world keeps no persistent-data folder.
std::filesystem::path PlayerDataFilePath();
// Moves a damaged data file aside; returns where to, or empty (with `error`) when it failed.
std::filesystem::path MovePlayerDataAside(const std::filesystem::path& file, std::string& error);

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
    // Writes the record to the file. Returns false (logged) when it could not be written.
    bool SaveData();

protected:
    PlayerDataHandler() = default;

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
    std::string moveError;
    std::filesystem::path aside = MovePlayerDataAside(path, moveError);
    if (!world)
        return;
    if (!aside.empty()) {
        world->log.Error(
            "player data: {} is not a readable record ({}); moved it to {} and started fresh",
            path.string(), problem, aside.string());
    } else {
        world->log.Error(
            "player data: {} is not a readable record ({}) and could not be moved aside ({}); "
            "started fresh",
            path.string(), problem, moveError);
    }
}

template <typename T>
void PlayerDataHandler<T>::Clear() {
    std::filesystem::path path = PlayerDataFilePath();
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
    std::filesystem::path path = PlayerDataFilePath();
    auto fail = [&](const std::string& why) {
        if (world)
            world->log.Error("player data: cannot save {}: {}", path.string(), why);
        return false;
    };
    if (path.empty())
        return fail("there is no persistent-data folder");
    auto bytes = serial::WriteNrbf(static_cast<const T&>(*this).ToRecord());
    if (!bytes)
        return fail(bytes.GetError().message);
    if (auto written = serial::WriteFileAtomically(path, *bytes); !written)
        return fail(written.GetError().message);
    return true;
}

}  // namespace breakroom::game

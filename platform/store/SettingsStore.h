#pragma once
// Stored settings: the game's persistent key/value store of ints, floats and strings (the
// balance "Money", "TotalRevenue", "NoAds", "UserLanguage", upgrade levels...). It lives in one
// SQLite database, `settings.db`, in the persistent-data folder (see DataDirectory.h).
//
// Durability, the promise: every Set/Delete is its own transaction, committed before it returns.
// A write that returned true survives the process ending at any moment after (a crash, kill -9,
// the player closing the game): the commit is in the operating system when the call returns.
// Commits do not wait for the disk (write-ahead logging with synchronous=NORMAL), so a write
// costs microseconds on the main thread; only a power loss or a crash of the whole system can
// take the last writes since the disk was last synced, and never the file's soundness. Save()
// syncs everything to the disk (call it where the game may be stopped from outside: going to the
// background, quitting); closing the store does too. A file that cannot use the log keeps the
// older rule: every commit is synced before it returns. The kill trials in the tests hold the
// store to this promise.
//
// Types: one key holds one value of one type. Setting a key with another type replaces the old
// value and its type. Reading a key with a getter of another type (GetFloat on a key stored by
// SetInt, ...) gives the caller's default, exactly as for an absent key; values are never
// converted between types. HasKey is true for a key of any type.
//
// Failures never throw and never stop the game: a getter that cannot read gives the default, a
// setter that cannot write returns false, and both write an error to the engine log naming the
// key and the file. A database file that is damaged or is not a settings store is moved aside as
// `settings.db.damaged-<YYYYMMDD-HHMMSS>` (with its -wal/-shm/-journal companions), an error
// naming both files is logged, and a fresh store is used. When no database can be opened in the
// folder at all, the settings live in memory for this run (IsPersistent() is false).
//
// Main thread only: the store is not safe for use from several threads at once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace breakroom::platform::store {

class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.db";

    // Opens `<folder>/settings.db`, creating it when missing. The folder must exist (the
    // persistent-data folder is created by DataDirectory). Errors go to `log`, which must outlive
    // the store. An empty folder path asks for a store kept in memory only.
    SettingsStore(const std::filesystem::path& folder, engine::Log& log);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The value under `key`, or `defaultValue` when the key is absent, holds another type, or
    // cannot be read.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Stores the value under `key` (any text, including empty), replacing any value of any type.
    // Returns true once the write is committed; false (and an error logged) when it failed, in
    // which case the previous value is still in place.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;

    // Remove one key / every key. Removing an absent key is not an error. Return false (and log)
    // only when the change could not be committed.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Syncs every committed change to the disk, so they survive a power loss too (a checkpoint
    // of the log into the database file). Takes a disk sync: not for every frame. False (logged)
    // when it failed; the changes are still committed.
    bool Save();

    // False when the store fell back to memory because no database could be opened in the
    // folder; values then last only until the store is destroyed.
    bool IsPersistent() const;

    // `<folder>/settings.db`, the file the store uses (or would have used, when not persistent).
    const std::filesystem::path& FilePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace breakroom::platform::store

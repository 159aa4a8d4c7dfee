#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include "platform/engine/Build.h"
#include "platform/engine/Files.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

namespace breakroom::platform::store {

namespace fs = std::filesystem;

namespace {

// Marks a database as a Breakroom settings store (the bytes "BRKS"), so that a foreign SQLite
// database left under our file name is told apart from ours and never written into.
constexpr std::int32_t kApplicationId = 0x42524B53;
constexpr std::int32_t kSchemaVersion = 1;
// Another instance of the game on the same folder holds the write lock only for one row's commit.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  value ANY"
    ") STRICT, WITHOUT ROWID;"
    "PRAGMA application_id = 1112689491;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kSchemaVersion
    "COMMIT;";
static_assert(kApplicationId == 1112689491 && kSchemaVersion == 1, "keep kCreateSchema in step");

constexpr const char* kSelectValue = "SELECT kind, value FROM settings WHERE key = ?1";
constexpr const char* kUpsertValue =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectKey = "SELECT 1 FROM settings WHERE key = ?1";
constexpr const char* kDeleteKey = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// What the `kind` column holds. Kept apart from SQLite's own value types because a NaN float
// is stored by SQLite as NULL and must still read back as a float.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

class Statement {
public:
    Statement() = default;
    ~Statement() { Finalize(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Prepare(sqlite3* db, const char* sql) {
        Finalize();
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_stmt, nullptr);
    }
    void Finalize() {
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
    }
    sqlite3_stmt* Get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Puts a reused statement back to its unbound start state however the use ends, so that the
// next use starts clean and no read transaction stays open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~StatementUse() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _stmt;
};

// Binds text by length, so embedded NULs survive; an empty text is bound as "" (SQLite would
// take a null pointer as NULL). SQLITE_STATIC is safe: every use clears its bindings before the
// caller's text goes away.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    const char* data = text.empty() ? "" : text.data();
    sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Local time as YYYYMMDD-HHMMSS, for the name of a file moved aside.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

}  // namespace

struct SettingsStore::Impl {
    enum class Outcome { Ready, Damaged, Failed };
    struct OpenResult {
        Outcome outcome;
        std::string reason;
    };

    engine::Log& log;
    fs::path filePath;
    sqlite3* db = nullptr;
    bool persistent = false;
    bool walMode = false;
    Statement selectValue, upsertValue, selectKey, deleteKey, deleteAll;

    Impl(const fs::path& folder, engine::Log& l)
        : log(l), filePath(folder.empty() ? fs::path() : folder / kFileName) {
        if (folder.empty()) {
            // Asked for on purpose (tests, tools): memory only, nothing to report.
            if (Open(":memory:", false).outcome != Outcome::Ready)
                Close();
            return;
        }
        // An empty file (a copy cut short, a disk that filled up) holds no settings to lose; it
        // becomes a fresh store, and the log says so, since earlier settings are gone.
        std::error_code sizeError;
        if (fs::is_regular_file(filePath, sizeError) && fs::file_size(filePath, sizeError) == 0 &&
            !sizeError) {
            log.Warning("stored settings: {} is empty; starting a fresh store in it",
                        filePath.string());
        }
        OpenResult result = Open(filePath.c_str(), true);
        if (result.outcome == Outcome::Damaged) {
            Close();
            std::string moveError;
            if (std::optional<fs::path> moved = MoveAside(moveError)) {
                log.Error(
                    "stored settings: {} is damaged or not a settings store ({}); moved it to {} "
                    "and started a fresh store",
                    filePath.string(), result.reason, moved->string());
                result = Open(filePath.c_str(), true);
            } else {
                result.reason =
                    fmt::format("{}; could not move it aside: {}", result.reason, moveError);
            }
        }
        if (result.outcome == Outcome::Ready) {
            persistent = true;
            return;
        }
        log.Error(
            "stored settings: cannot use {} ({}); settings are kept in memory for this run "
            "only",
            filePath.string(), result.reason);
        Close();
        result = Open(":memory:", false);
        if (result.outcome != Outcome::Ready) {
            log.Error(
                "stored settings: cannot open an in-memory store either ({}); settings "
                "read as their defaults and are not kept",
                result.reason);
            Close();
        }
    }

    ~Impl() { Close(); }

    void Close() {
        for (Statement* s : {&selectValue, &upsertValue, &selectKey, &deleteKey, &deleteAll}) {
            s->Finalize();
        }
        sqlite3_close(db);
        db = nullptr;
    }

    OpenResult Error(int rc, std::string_view what) const {
        std::string reason =
            fmt::format("{}: {}", what, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return {IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, std::move(reason)};
    }

    // Runs a statement that yields one value and hands its first row to `read` (not called when
    // there is no row). Returns the SQLite result: SQLITE_OK or the error.
    template <typename Read>
    int QueryOne(const char* sql, Read&& read) {
        Statement s;
        int rc = s.Prepare(db, sql);
        if (rc != SQLITE_OK) {
            return rc;
        }
        rc = sqlite3_step(s.Get());
        if (rc == SQLITE_ROW) {
            read(s.Get());
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        return rc;
    }

    // Opens the database, judges whether it is a sound settings store (or an empty file to make
    // one in) before changing anything in it, then switches it to write-ahead logging and
    // prepares the statements.
    OpenResult Open(const char* name, bool onDisk) {
        int rc = sqlite3_open_v2(
            name, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
        if (rc != SQLITE_OK) {
            return Error(rc, "open");
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // While the file is on trial, closing must not checkpoint its WAL into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // The checks read one picture of the file, in one read transaction: another program
        // may be making the schema of a fresh file at this moment, and reading its pieces
        // before and after that commit would judge a sound store damaged and move it aside.
        if ((rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return Error(rc, "starting the checks");
        }
        struct EndChecks {
            sqlite3* db;
            void operator()() const {
                if (sqlite3_get_autocommit(db) == 0)
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            ~EndChecks() { (*this)(); }
        } endChecks{db};

        std::string check;
        rc = QueryOne("PRAGMA quick_check(1)", [&](sqlite3_stmt* s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            check = text != nullptr ? text : "";
        });
        if (rc != SQLITE_OK) {
            return Error(rc, "integrity check");
        }
        if (check != "ok") {
            std::replace(check.begin(), check.end(), '\n', ' ');  // one line in the log
            return {Outcome::Damaged, fmt::format("integrity check: {}", check)};
        }

        std::int64_t applicationId = 0, version = 0, objects = 0, tables = 0;
        std::string columns;
        auto readInt = [](std::int64_t& out) {
            return [&out](sqlite3_stmt* s) { out = sqlite3_column_int64(s, 0); };
        };
        if ((rc = QueryOne("PRAGMA application_id", readInt(applicationId))) != SQLITE_OK ||
            (rc = QueryOne("PRAGMA user_version", readInt(version))) != SQLITE_OK ||
            (rc = QueryOne("SELECT count(*) FROM sqlite_schema", readInt(objects))) != SQLITE_OK ||
            (rc = QueryOne("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = "
                           "'settings'",
                           readInt(tables))) != SQLITE_OK ||
            (rc = QueryOne("SELECT group_concat(name, ',') FROM pragma_table_info('settings')",
                           [&](sqlite3_stmt* s) {
                               const auto* t =
                                   reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                               columns = t != nullptr ? t : "";
                           })) != SQLITE_OK) {
            return Error(rc, "reading the schema");
        }
        const bool empty = applicationId == 0 && version == 0 && objects == 0;
        if (!empty) {
            if (applicationId != kApplicationId) {
                return {Outcome::Damaged, "an SQLite database of another program"};
            }
            if (version != kSchemaVersion) {
                return {Outcome::Damaged, fmt::format("unknown settings version {}", version)};
            }
            if (tables != 1 || columns != "key,kind,value") {
                return {Outcome::Damaged, "the settings table is missing or malformed"};
            }
        }
        endChecks();
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        walMode = false;
        if (onDisk) {
            std::string mode;
            // The switch needs the file to itself, and SQLite does not wait for that through the
            // busy timeout: another program opening the same fresh folder at this moment (two
            // tools, a tool beside the game) makes it fail at once. Retried for as long as any
            // other write would wait.
            const auto giveUp =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
            for (;;) {
                rc = QueryOne("PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                    mode = t != nullptr ? t : "";
                });
                const int primary = rc & 0xff;
                if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) ||
                    std::chrono::steady_clock::now() >= giveUp)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (rc != SQLITE_OK) {
                return Error(rc, "switching to write-ahead logging");
            }
            walMode = mode == "wal";
            // The browser's file system has no shared memory for the log, and says so by
            // design: no warning there.
            if (!walMode && !engine::kInBrowser) {
                log.Warning(
                    "stored settings: {} cannot use write-ahead logging (journal mode {}); every "
                    "write is still committed before it returns",
                    filePath.string(), mode);
            }
        }
        // Under write-ahead logging, NORMAL commits into the log without waiting for the disk:
        // the commit is in the operating system before the call returns, so a killed or
        // crashed process loses nothing, and a commit costs microseconds instead of a sync. Only
        // a power loss or system crash can take the last commits (never the file's soundness);
        // Save() syncs for the moments that matter. Without the log, FULL keeps the file sound.
        const char* synchronous =
            walMode ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
        if ((rc = sqlite3_exec(db, synchronous, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return Error(rc, "setting synchronous writes");
        }
        if (empty) {
            rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                OpenResult result = Error(rc, "creating the settings table");
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return result;
            }
        }
        if ((rc = selectValue.Prepare(db, kSelectValue)) != SQLITE_OK ||
            (rc = upsertValue.Prepare(db, kUpsertValue)) != SQLITE_OK ||
            (rc = selectKey.Prepare(db, kSelectKey)) != SQLITE_OK ||
            (rc = deleteKey.Prepare(db, kDeleteKey)) != SQLITE_OK ||
            (rc = deleteAll.Prepare(db, kDeleteAll)) != SQLITE_OK) {
            return Error(rc, "preparing statements");
        }
        return {Outcome::Ready, {}};
    }

    // Renames the file to `<name>.damaged-<timestamp>` (with a counter when that name is taken)
    // and its companions alongside. Returns the new name of the file, or nothing with `error`
    // set. A stale WAL left in place would be replayed into the fresh store, so a companion that
    // cannot be moved counts as a failure.
    std::optional<fs::path> MoveAside(std::string& error) const {
        const std::string stem = ".damaged-" + Timestamp();
        fs::path target;
        for (int n = 1;; ++n) {
            target = WithSuffix(filePath, n == 1 ? stem : fmt::format("{}-{}", stem, n));
            std::error_code ec;
            bool taken = fs::exists(target, ec);
            for (const char* companion : kCompanions) {
                taken = taken || fs::exists(WithSuffix(target, companion), ec);
            }
            if (!taken) {
                break;
            }
        }
        std::error_code ec;
        fs::rename(filePath, target, ec);
        if (ec) {
            error = fmt::format("renaming to {}: {}", target.string(), ec.message());
            return std::nullopt;
        }
        for (const char* companion : kCompanions) {
            const fs::path from = WithSuffix(filePath, companion);
            if (!fs::exists(from, ec)) {
                continue;
            }
            const fs::path to = WithSuffix(target, companion);
            fs::rename(from, to, ec);
            if (ec) {
                error = fmt::format("moved the file to {} but not {} to {}: {}", target.string(),
                                    from.string(), to.string(), ec.message());
                return std::nullopt;
            }
        }
        return target;
    }

    // `key` is left out of the message for changes that name no key.
    void ReportFailure(std::string_view what, std::optional<std::string_view> key) const {
        if (key) {
            log.Error("stored settings: could not {} \"{}\" in {}: {}", what, *key,
                      filePath.string(), sqlite3_errmsg(db));
        } else {
            log.Error("stored settings: could not {} in {}: {}", what, filePath.string(),
                      sqlite3_errmsg(db));
        }
    }

    // Looks `key` up and hands the row to `fromRow` when it holds `kind`; otherwise `fallback`.
    template <typename T, typename FromRow>
    T Read(std::string_view key, Kind kind, T fallback, FromRow&& fromRow) const {
        if (db == nullptr) {
            return fallback;
        }
        sqlite3_stmt* s = selectValue.Get();
        StatementUse use(s);
        BindText(s, 1, key);
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            if (sqlite3_column_int(s, 0) == static_cast<int>(kind)) {
                return fromRow(s, std::move(fallback));
            }
        } else if (rc != SQLITE_DONE) {
            ReportFailure("read", key);
        }
        return fallback;
    }

    // Runs one change as its own transaction; it is committed when sqlite3_step returns DONE.
    template <typename Bind>
    bool Change(const Statement& statement, std::string_view what,
                std::optional<std::string_view> key, Bind&& bind) {
        if (db == nullptr) {
            return false;
        }
        sqlite3_stmt* s = statement.Get();
        StatementUse use(s);
        bind(s);
        if (sqlite3_step(s) == SQLITE_DONE) {
            engine::NoteStoredWrite();
            return true;
        }
        ReportFailure(what, key);
        return false;
    }

    template <typename BindValue>
    bool Store(std::string_view key, Kind kind, BindValue&& bindValue) {
        return Change(upsertValue, "store", key, [&](sqlite3_stmt* s) {
            BindText(s, 1, key);
            sqlite3_bind_int(s, 2, static_cast<int>(kind));
            bindValue(s);
        });
    }
};

SettingsStore::SettingsStore(const fs::path& folder, engine::Log& log)
    : _impl(std::make_unique<Impl>(folder, log)) {}

SettingsStore::~SettingsStore() = default;

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return _impl->Read(key, Kind::Int, defaultValue, [](sqlite3_stmt* s, std::int32_t fallback) {
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
            return fallback;
        }
        const std::int64_t value = sqlite3_column_int64(s, 1);
        // Only an outside edit can leave a wider number here; it is not a 32-bit int value.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return fallback;
        }
        return static_cast<std::int32_t>(value);
    });
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return _impl->Read(key, Kind::Float, defaultValue, [](sqlite3_stmt* s, float fallback) {
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_FLOAT:
                return static_cast<float>(sqlite3_column_double(s, 1));
            case SQLITE_NULL:
                return std::numeric_limits<float>::quiet_NaN();
            default:
                return fallback;
        }
    });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _impl->Read(
        key, Kind::String, std::string(defaultValue), [](sqlite3_stmt* s, std::string fallback) {
            if (sqlite3_column_type(s, 1) != SQLITE_TEXT) {
                return fallback;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            const int size = sqlite3_column_bytes(s, 1);
            return std::string(text, static_cast<std::size_t>(size));
        });
}

bool SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    return _impl->Store(key, Kind::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    // A NaN is bound as NULL by SQLite; the kind column still says float and reads it back.
    return _impl->Store(key, Kind::Float, [&](sqlite3_stmt* s) {
        sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return _impl->Store(key, Kind::String, [&](sqlite3_stmt* s) { BindText(s, 3, value); });
}

bool SettingsStore::HasKey(std::string_view key) const {
    Impl& impl = *_impl;
    if (impl.db == nullptr) {
        return false;
    }
    sqlite3_stmt* s = impl.selectKey.Get();
    StatementUse use(s);
    BindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        impl.ReportFailure("look up", key);
    }
    return rc == SQLITE_ROW;
}

bool SettingsStore::DeleteKey(std::string_view key) {
    return _impl->Change(_impl->deleteKey, "delete", key,
                         [&](sqlite3_stmt* s) { BindText(s, 1, key); });
}

bool SettingsStore::DeleteAll() {
    return _impl->Change(_impl->deleteAll, "delete every key", std::nullopt, [](sqlite3_stmt*) {});
}

bool SettingsStore::Save() {
    if (!_impl->db || !_impl->persistent || !_impl->walMode)
        return true;
    const int rc =
        sqlite3_wal_checkpoint_v2(_impl->db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        _impl->log.Error("stored settings: cannot sync {} to the disk: {}",
                         _impl->filePath.string(), sqlite3_errstr(rc));
        return false;
    }
    return true;
}

bool SettingsStore::IsPersistent() const {
    return _impl->persistent;
}

const fs::path& SettingsStore::FilePath() const {
    return _impl->filePath;
}

}  // namespace breakroom::platform::store

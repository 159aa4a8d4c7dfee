/*
 * Runs SettingsStore on real files in a temporary folder: values of each type, a writer process
 * killed while writing, unusable files at the database path, and two stores opening at once. The
 * tests share the fixture's folder and log, and closing one store and opening the next on that
 * folder stands for a program restart. The log capture shows whether a store complained, and it is
 * cleared where earlier steps may have logged something. Two derived fixtures take their cases
 * from tables: one of value changes, one of damaged files.
 */
#include "platform/store/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <latch>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/store/TempFolder.h"

namespace breakroom::platform::store {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using ::testing::AnyOf;
using ::testing::Eq;
using ::testing::NanSensitiveFloatEq;

// The members are public because the functions in the damage cases are not part of the class, yet
// call Open() on the fixture.
class SettingsStoreTest : public ::testing::Test {
public:
    SettingsStoreTest() { log.SetConsole(false); }

    // Makes a new store on the same folder at each call. A test of what reached the file has to
    // destroy the earlier store first.
    std::unique_ptr<SettingsStore> Open() {
        return std::make_unique<SettingsStore>(folder.Path(), log);
    }
    fs::path DatabasePath() const { return folder.Path() / SettingsStore::kFileName; }

    testing::TempFolder folder;
    engine::Log log;
    // Must stay below the log it is built from, as members are initialised in order of
    // declaration.
    engine::LogCapture capture{log};
};

// --- Values: what each getter gives after a set, live and after reopening -----------------

constexpr std::int32_t kIntDefault = -7;
// Like the other two defaults, this differs from the values the cases store, so a getter falling
// back can be told from one that found something.
constexpr float kFloatDefault = 2.5f;
const std::string kStringDefault = "default";

struct ValueCase {
    const char* name;
    std::string key;
    // Null where the case makes no change. Otherwise it gets the store and the case's key.
    std::function<void(SettingsStore&, const std::string&)> change;
    bool has;
    // Nothing: the getter gives its default.
    std::optional<std::int32_t> asInt;
    std::optional<float> asFloat;
    // At most one of the three values is set in a case: a key holds one type at a time, and the
    // getters of the other types give their defaults.
    std::optional<std::string> asString;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter through WithParamInterface, since the base fixture already derives from
// GoogleTest's Test class.
class SettingsValueTest : public SettingsStoreTest,
                          public ::testing::WithParamInterface<ValueCase> {
protected:
    // Asks all three getters for the same key. For the case that stores 0.1f, GetInt must give -7,
    // GetFloat 0.1 and GetString "default".
    void ExpectValues(const SettingsStore& store, const char* when) {
        const ValueCase& c = GetParam();
        SCOPED_TRACE(when);
        EXPECT_EQ(store.HasKey(c.key), c.has);
        EXPECT_EQ(store.GetInt(c.key, kIntDefault), c.asInt.value_or(kIntDefault));
        // A NaN is not equal to itself, so a plain comparison would fail the case that stores one.
        EXPECT_THAT(store.GetFloat(c.key, kFloatDefault),
                    NanSensitiveFloatEq(c.asFloat.value_or(kFloatDefault)));
        EXPECT_EQ(store.GetString(c.key, kStringDefault), c.asString.value_or(kStringDefault));
    }
};

TEST_P(SettingsValueTest, ReadsBackLiveAndAfterReopen) {
    const ValueCase& c = GetParam();
    {
        // The inner block destroys this store before the next one opens, so the second round of
        // checks reads what was kept in the file.
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        // Written before the change, so that a change reaching beyond its own key is noticed.
        store->SetInt("neighbour", 99);
        if (c.change) {
            c.change(*store, c.key);
        }
        ExpectValues(*store, "live");
    }
    auto store = Open();
    ExpectValues(*store, "after reopen");
    EXPECT_EQ(store->GetInt("neighbour"), 99) << "a change of one key touched another";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
using Store = SettingsStore;
using Key = const std::string&;

// After the name, key and change, a row gives whether the key exists, then the expected int, float
// and string, with {} for a getter that gives its default.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsValueTest,
    ::testing::Values(
        ValueCase{"Absent", "Money", nullptr, false, {}, {}, {}},
        ValueCase{"Int", "Money", [](Store& s, Key k) { s.SetInt(k, 1500); }, true, 1500, {}, {}},
        ValueCase{"IntMin",
                  "k",
                  [](Store& s, Key k) { s.SetInt(k, std::numeric_limits<std::int32_t>::min()); },
                  true,
                  std::numeric_limits<std::int32_t>::min(),
                  {},
                  {}},
        ValueCase{"IntMax",
                  "k",
                  [](Store& s, Key k) { s.SetInt(k, std::numeric_limits<std::int32_t>::max()); },
                  true,
                  std::numeric_limits<std::int32_t>::max(),
                  {},
                  {}},
        ValueCase{"Float", "k", [](Store& s, Key k) { s.SetFloat(k, 0.1f); }, true, {}, 0.1f, {}},
        ValueCase{
            "FloatNaN", "k", [](Store& s, Key k) { s.SetFloat(k, kNaN); }, true, {}, kNaN, {}},
        ValueCase{"FloatMinusInfinity",
                  "k",
                  [](Store& s, Key k) { s.SetFloat(k, -kInf); },
                  true,
                  {},
                  -kInf,
                  {}},
        ValueCase{"String",
                  "k",
                  [](Store& s, Key k) { s.SetString(k, "Grüße, 你好"); },
                  true,
                  {},
                  {},
                  "Grüße, 你好"},
        ValueCase{"EmptyStringIsAValue",
                  "k",
                  [](Store& s, Key k) { s.SetString(k, std::string_view{}); },
                  true,
                  {},
                  {},
                  ""},
        ValueCase{"StringWithNul",
                  "k",
                  [](Store& s, Key k) { s.SetString(k, std::string("a\0b", 3)); },
                  true,
                  {},
                  {},
                  std::string("a\0b", 3)},
        ValueCase{"NumericStringIsNotAnInt",
                  "k",
                  [](Store& s, Key k) { s.SetString(k, "42"); },
                  true,
                  {},
                  {},
                  "42"},
        // Stored through a view without data, read back through "".
        ValueCase{"EmptyKey",
                  "",
                  [](Store& s, Key) { s.SetInt(std::string_view{}, 3); },
                  true,
                  3,
                  {},
                  {}},
        ValueCase{"KeyLooksLikeSql",
                  "x'); DELETE FROM settings; --",
                  [](Store& s, Key k) { s.SetInt(k, 5); },
                  true,
                  5,
                  {},
                  {}},
        ValueCase{"Overwrite",
                  "k",
                  [](Store& s, Key k) {
                      s.SetInt(k, 1);
                      // The second write has to replace the first: the key reads 2 both live and
                      // after reopening.
                      s.SetInt(k, 2);
                  },
                  true,
                  2,
                  {},
                  {}},
        ValueCase{"OtherTypeReplaces",
                  "k",
                  [](Store& s, Key k) {
                      s.SetInt(k, 1);
                      // The float takes the int's place instead of standing beside it, so GetInt
                      // falls back to -7.
                      s.SetFloat(k, 1.5f);
                  },
                  true,
                  {},
                  1.5f,
                  {}},
        ValueCase{"Deleted",
                  "k",
                  [](Store& s, Key k) {
                      s.SetString(k, "x");
                      s.DeleteKey(k);
                  },
                  false,
                  {},
                  {},
                  {}},
        ValueCase{"DeleteAll",
                  "k",
                  [](Store& s, Key k) {
                      s.SetInt(k, 1);
                      s.DeleteAll();
                      // DeleteAll removed this key too. It is put back because the shared test
                      // body expects 99 in every case.
                      s.SetInt("neighbour", 99);
                  },
                  false,
                  {},
                  {},
                  {}},
        ValueCase{"DeleteAbsentIsHarmless",
                  "k",
                  [](Store& s, Key k) { s.DeleteKey(k); },
                  false,
                  {},
                  {},
                  {}}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST_F(SettingsStoreTest, ChangesReportSuccessAndSaveIsHarmless) {
    auto store = Open();
    EXPECT_TRUE(store->SetInt("a", 1));
    EXPECT_TRUE(store->SetFloat("b", 1.0f));
    EXPECT_TRUE(store->SetString("c", "x"));
    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store->DeleteKey("absent"));
    store->Save();
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
}

// --- Durability: a writer killed at any moment keeps every write it had acknowledged --------

TEST_F(SettingsStoreTest, KilledWriterLosesNoAcknowledgedWrite) {
    // Several rounds on the same file: each one also reopens what the last kill left behind.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        // Keeps the rounds' counters apart, so a value left from an earlier round can't pass for a
        // new one. If the last acknowledgement in round 1 is 120, "Money" must be 1000120 or
        // 1000121.
        const std::int32_t moneyBase = round * 1'000'000;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // With its own read end closed, a writer whose parent has gone fails on the pipe
            // instead of blocking forever once it is full.
            close(acks[0]);
            engine::Log childLog;
            childLog.SetConsole(false);
            SettingsStore store(folder.Path(), childLog);
            for (std::int32_t i = 0;; ++i) {
                // One key per write shows whether any single write was lost, which the counter
                // alone, being overwritten each time, can't show.
                if (!store.SetInt(fmt::format("r{}-{}", round, i), i) ||
                    !store.SetInt("Money", moneyBase + i)) {
                    // _exit ends the child without running the exit handlers or flushing the
                    // output buffers it copied from the test process. The two codes tell a failed
                    // write to the store from a failed acknowledgement.
                    _exit(2);
                }
                // Sent only after both calls returned true, so number i vouches for both keys.
                if (write(acks[1], &i, sizeof i) != sizeof i) {
                    _exit(3);
                }
            }
        }
        // The parent's copy of the write end must go, or the reads after the kill would wait
        // forever instead of reaching the end of the pipe.
        close(acks[1]);
        // The rounds kill after 30, 100 and 170 acknowledgements, so the database is in a
        // different state each time.
        const std::int32_t killAfter = 30 + round * 70;
        std::int32_t last = -1, ack = 0;
        // The count is checked before reading, so round 0 stops right after number 29 and does not
        // wait for another. A failed read also ends the loop, and the checks below then catch a
        // writer that stopped early.
        while (last + 1 < killAfter && read(acks[0], &ack, sizeof ack) == sizeof ack) {
            last = ack;
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waiting first makes sure that the child is gone, so nothing is added to the pipe or the
        // database after this.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Acknowledgements still in the pipe were sent before the kill, so they count too.
        while (read(acks[0], &ack, sizeof ack) == sizeof ack) {
            last = ack;
        }
        close(acks[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own, status " << status;
        // Keeps the test from passing with hardly anything written: with no acknowledgement, the
        // loop over the writes below would check nothing.
        ASSERT_GE(last, killAfter - 1);

        SettingsStore store(folder.Path(), log);
        ASSERT_TRUE(store.IsPersistent());
        for (std::int32_t i = 0; i <= last; ++i) {
            ASSERT_EQ(store.GetInt(fmt::format("r{}-{}", round, i), -1), i) << "write " << i;
        }
        // The write in flight at the kill may or may not have landed; nothing older may be lost.
        EXPECT_THAT(store.GetInt("Money", -1),
                    AnyOf(Eq(moneyBase + last), Eq(moneyBase + last + 1)));
    }
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// --- Damaged and foreign files are moved aside -----------------------------------------------

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes exact. A file that can't be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same size gives the same bytes on each run, so a failure can be repeated. They begin with 13
// and 151, which no SQLite file does.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    return bytes;
}

// Creates the file if it is missing, and closes it again so that the store finds it complete and
// unlocked.
void ExecuteSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Each case leaves a bad file at the database path (and maybe a WAL beside it).
struct DamageCase {
    const char* name;
    // Gets the fixture as well as the path, so that a case can first fill a real store and then
    // damage its file.
    std::function<void(SettingsStoreTest&, const fs::path&)> make;
    bool withWal = false;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsDamageTest : public SettingsStoreTest,
                           public ::testing::WithParamInterface<DamageCase> {};

// Leaves out the -wal and -shm companions, so one move counts as one entry even when a WAL moved
// along.
std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST_P(SettingsDamageTest, IsMovedAsideAndAFreshStoreIsUsed) {
    const DamageCase& c = GetParam();
    const fs::path db = DatabasePath();
    c.make(*this, db);
    // Read before the store opens, since opening moves the file away.
    const std::string badBytes = ReadFile(db);
    const std::string walBytes = Garbage(1000);
    if (c.withWal) {
        WriteFile(fs::path(db.string() + "-wal"), walBytes);
    }
    // Making the file may open a store of its own. Cleared here, the capture counts only what the
    // next Open() reports.
    capture.Clear();

    auto store = Open();

    const std::vector<fs::path> moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1u);
    const std::string movedName = moved[0].filename().string();
    // The name ends in eight digits, a dash and six digits, and has no further suffix when this is
    // the first file moved.
    EXPECT_THAT(movedName, ::testing::MatchesRegex(R"(settings\.db\.damaged-[0-9]{8}-[0-9]{6})"));
    EXPECT_EQ(ReadFile(moved[0]), badBytes) << "the bad file must be kept as it was";
    if (c.withWal) {
        // The WAL must move along under the matching name. Left behind, it would sit beside the
        // fresh database as if it belonged to it.
        EXPECT_EQ(ReadFile(moved[0].string() + "-wal"), walBytes);
    }
    // A single error has to carry both paths: the damaged file and where its bytes are now.
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, db.string() + " is damaged"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, moved[0].string()));

    ASSERT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_TRUE(store->SetInt("Money", 10));
    // Closes the store before the next one opens. The assignment below would otherwise build the
    // new store while the old one is still alive.
    store.reset();
    capture.Clear();
    store = Open();
    EXPECT_EQ(store->GetInt("Money"), 10);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "the fresh store must be sound";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsDamageTest,
    ::testing::Values(
        DamageCase{"GarbageWithWal",
                   [](SettingsStoreTest&, const fs::path& db) { WriteFile(db, Garbage(8192)); },
                   true},
        DamageCase{"ShortText",
                   [](SettingsStoreTest&, const fs::path& db) { WriteFile(db, "hello\n"); }},
        DamageCase{"ForeignDatabase",
                   [](SettingsStoreTest&, const fs::path& db) {
                       // A sound SQLite file, but with another program's table: being readable is
                       // not enough to be accepted.
                       ExecuteSql(db,
                                  "CREATE TABLE scores(name TEXT, points INTEGER);"
                                  "INSERT INTO scores VALUES('ann', 3);");
                   }},
        DamageCase{"ForeignTableNamedSettings",
                   [](SettingsStoreTest&, const fs::path& db) {
                       // The table's name alone must not be enough either, as its columns are
                       // declared differently from the store's own.
                       ExecuteSql(db, "CREATE TABLE settings(key TEXT, kind INTEGER, value);");
                   }},
        DamageCase{"CorruptPageOfOurOwnStore",
                   [](SettingsStoreTest& t, const fs::path& db) {
                       {
                           // The block closes the store, so its content is in the main file before
                           // the bytes are read back.
                           auto store = t.Open();
                           for (int i = 0; i < 300; ++i) {
                               // 300 values of 100 bytes make at least 30,000 bytes, well past the
                               // three pages of 4096 that the check below asks for.
                               store->SetString(fmt::format("key-{}", i), std::string(100, 'v'));
                           }
                       }
                       // Overwrite the second page (the table's root) with noise.
                       std::string bytes = ReadFile(db);
                       ASSERT_GT(bytes.size(), 3 * 4096u);
                       // Replaces bytes 4096 to 8191 and leaves the first page with the file
                       // header intact. The file still looks like a database from its start, so
                       // the damage must be found further in.
                       bytes.replace(4096, 4096, Garbage(4096));
                       WriteFile(db, bytes);
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Two programs starting on one fresh folder at the same moment (a tool beside the game) both
// get the file, and neither's writes are lost.
TEST_F(SettingsStoreTest, TwoStoresOpeningAFreshFolderAtOnceBothKeepTheirWrites) {
    // Whether the two openings really overlap depends on timing, so it is tried twenty times, each
    // in a new folder.
    for (int round = 0; round < 20; ++round) {
        const fs::path dir = folder.Path() / ("round" + std::to_string(round));
        fs::create_directories(dir);
        std::latch start(2);
        bool persistent[2] = {false, false};
        auto open = [&](int i) {
            engine::Log own;
            own.SetConsole(false);
            // Neither thread goes on until both are here, which brings the two constructors as
            // close together as possible.
            start.arrive_and_wait();
            SettingsStore store(dir, own);
            // Each thread writes its own array element, and the test reads them only after both
            // joins, so no lock is needed.
            persistent[i] = store.IsPersistent() && store.SetInt("key" + std::to_string(i), i);
        };
        std::thread a(open, 0), b(open, 1);
        a.join();
        b.join();
        ASSERT_TRUE(persistent[0] && persistent[1]) << "round " << round;
        SettingsStore reopened(dir, log);
        // The default of -1 tells a missing key from the stored 0.
        EXPECT_EQ(reopened.GetInt("key0", -1), 0);
        EXPECT_EQ(reopened.GetInt("key1", -1), 1);
    }
}

TEST_F(SettingsStoreTest, AnEmptyFileIsTakenAsNewAndSaidSo) {
    // Leaves a file of zero bytes, which unlike the damaged files is used in place: a warning is
    // expected and no error.
    WriteFile(DatabasePath(), "");
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is empty; starting a fresh store in it"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(store->SetInt("Money", 5));
    store.reset();
    EXPECT_EQ(Open()->GetInt("Money"), 5);
}

TEST_F(SettingsStoreTest, RepeatedDamageKeepsEveryMovedFile) {
    WriteFile(DatabasePath(), "first");
    // The returned store is dropped at once, which closes it, so the next line can overwrite the
    // fresh database that it left.
    Open();
    WriteFile(DatabasePath(), "second");
    Open();
    std::vector<std::string> kept;
    for (const fs::path& p : MovedAside(folder.Path())) {
        kept.push_back(ReadFile(p));
    }
    // Both moves can fall within the same second, and still neither file may replace the other.
    // The order is left open because a directory is listed in no fixed order.
    EXPECT_THAT(kept, ::testing::UnorderedElementsAre("first", "second"));
}

TEST_F(SettingsStoreTest, UnusableFolderFallsBackToMemoryWithAnError) {
    // Never created, so the store has nowhere to put its file.
    const fs::path missing = folder.Path() / "missing";
    SettingsStore store(missing, log);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (missing / "settings.db").string()));
    // Changes still succeed and can be read back from this store, so a caller that must know
    // whether they will last has to ask IsPersistent().
    EXPECT_TRUE(store.SetInt("Money", 5));
    EXPECT_EQ(store.GetInt("Money"), 5);
}

}  // namespace
}  // namespace breakroom::platform::store

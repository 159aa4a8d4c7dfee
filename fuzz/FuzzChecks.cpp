/*
 * Feeds one fuzz input to a reader of the program and checks what must hold whatever the bytes
 * are. Input that a reader refuses is a normal end, though some checks also ask that the refusal
 * gives an error or leaves the table unchanged. Accepted records and tables are written out, read
 * again and compared. A broken promise aborts the process, which the fuzzer reports as a crash on
 * that input. The settings check alone goes through the scratch folder, which it empties first.
 */
#include "fuzz/FuzzChecks.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "game/flow/PlayerData.h"
#include "game/localization/LocalizationData.h"
#include "game/localization/SpreadsheetCsv.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonFile.h"
#include "platform/engine/World.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "platform/store/SettingsStore.h"

namespace breakroom::fuzz {

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Takes the promise as it should hold, not as it failed. Since it does not return, callers may use
// a result straight after testing it.
[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

// One scratch folder per process, emptied for each input.
const fs::path& Scratch() {
    // Made on first use and kept for the life of the process. mkdtemp writes the final name over
    // the X's, so it needs a string it can change.
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "breakroom-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            Broken("a scratch folder can be made");
        return fs::path(pattern);
    }();
    return folder;
}

// Removes the contents but keeps the folder, because Scratch makes it once and goes on returning
// the same path.
void EmptyScratch() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Scratch(), ec))
        fs::remove_all(entry.path(), ec);
}

}  // namespace

void CheckPlayerRecord(std::span<const std::uint8_t> bytes) {
    auto root = serial::ReadNrbf(bytes);
    if (!root)
        return;
    // The game's own reading of it must refuse or accept, never crash.
    (void)game::PlayerData::FromRecord(**root);
    auto written = serial::WriteNrbf(**root);
    if (!written)
        return;  // some accepted layouts have no written form (a value the writer refuses)
    // Compared as bytes: a tree holding NaN is not equal to itself, its bytes are.
    auto reread = serial::ReadNrbf(*written);
    if (!reread)
        Broken("what the writer wrote reads again");
    auto rewritten = serial::WriteNrbf(**reread);
    // The second writing is compared with the first, not with the input, which need not be laid
    // out as the writer would do it.
    if (!rewritten || *rewritten != *written)
        Broken("a record written, read and written again gives the same bytes");
}

void CheckSettingsFile(std::span<const std::uint8_t> bytes) {
    EmptyScratch();
    {
        // The inner scope closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream out(Scratch() / store::SettingsStore::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    engine::Log log;
    log.SetConsole(false);
    store::SettingsStore settings(Scratch(), log);
    (void)settings.GetInt("Money");
    (void)settings.GetString("UserLanguage");
    // The store may refuse the write, as the file can hold anything; only a write reported as done
    // must read back.
    if (settings.SetInt("Money", 1234) && settings.GetInt("Money") != 1234)
        Broken("a value the store took reads back");
}

void CheckContentFile(std::span<const std::uint8_t> bytes) {
    // One world with every kind registered serves every input; each input gets a fresh
    // library, so nothing of one input is seen by the next.
    static engine::World* world = [] {
        auto* w = new engine::World(engine::WorldDesc{.consoleLog = false});
        app::RegisterContentKinds(*w);
        return w;
    }();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    content::ContentReport report;
    auto json = content::ParseJson(text, "fuzz.json", report);
    if (!json) {
        if (report.Errors().empty())
            Broken("a refused file has an error");
        return;
    }
    using content::FileKind;
    // The bytes do not say which kind they are meant for, so the same document is tried as all
    // three.
    for (FileKind kind : {FileKind::Scene, FileKind::Template, FileKind::DataAsset}) {
        content::ContentLibrary library(*world);
        // A new report for each kind, so that an error left by one cannot hide a silent refusal by
        // the next.
        content::ContentReport errors;
        if (!library.AddJson(kind, "fuzz.json", *json, errors) && errors.Errors().empty())
            Broken("a refused document has an error");
    }
}

void CheckLocalizationJson(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    game::LocalizationData table;
    // The export serves as a snapshot: a refused import must not leave part of its entries behind.
    const std::string before = table.DictionaryToJson();
    if (!table.ImportJson(text, true)) {
        if (table.DictionaryToJson() != before)
            Broken("a refused JSON import leaves the table as it was");
        return;
    }
    const std::string exported = table.DictionaryToJson();
    game::LocalizationData again;
    if (!again.ImportJson(exported, true))
        Broken("an exported table imports again");
    // Exports are compared because the input may be spaced or ordered differently and still hold
    // the same table.
    if (again.DictionaryToJson() != exported)
        Broken("a table exported and imported again exports the same");
}

void CheckLocalizationCsv(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto rows = game::ParseCsv(text);
    if (!rows)
        return;
    game::LocalizationData table;
    const std::string before = table.DictionaryToJson();
    if (!table.UpdateLocalizationDictionary(*rows)) {
        if (table.DictionaryToJson() != before)
            Broken("a refused spreadsheet import leaves the table as it was");
        return;
    }
    const std::string written = game::WriteCsv(table.GetDataAsList());
    auto reread = game::ParseCsv(written);
    if (!reread)
        Broken("a written spreadsheet reads again");
    game::LocalizationData again;
    // The import runs first, so the tables are compared only when the rows were accepted.
    if (!again.UpdateLocalizationDictionary(*reread) ||
        again.DictionaryToJson() != table.DictionaryToJson())
        Broken("a table written as rows and read again is the same table");
}

}  // namespace breakroom::fuzz

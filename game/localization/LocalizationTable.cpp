/*
 * Moves the localization table between files and memory, and checks its texts. Reading and
 * importing hand the file's text to the table's own JSON or row import, while writing and
 * exporting turn the table into text and replace the file atomically. Parse errors pass through
 * InFile, which puts the file's name in front. The installer builds on the reader and hands the
 * finished table to the world.
 */
#include "game/localization/LocalizationTable.h"

#include <fmt/format.h>

#include "game/foundation/CompositeFormat.h"
#include "game/localization/SpreadsheetCsv.h"
#include "platform/engine/Files.h"
#include "platform/serial/FileIO.h"

namespace breakroom::game {

namespace fs = std::filesystem;
namespace serial = platform::serial;

namespace {

using platform::engine::Error;
using platform::engine::Result;

Result<void> WriteText(const fs::path& file, const std::string& text) {
    return serial::WriteFileAtomically(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Folds only A to Z, byte by byte, so the result does not depend on the locale and other bytes
// stay as they are: "Texts.CSV" gives ".csv". A name without an extension gives an empty string,
// which the callers refuse.
std::string Extension(const fs::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

Error InFile(const fs::path& file, const Error& e) {
    return Error{.message = fmt::format("{}: {}", file.generic_string(), e.message),
                 .offset = e.offset};
}

}  // namespace

Result<void> ReadLocalizationTable(const fs::path& file, LocalizationData& table) {
    auto text = platform::engine::ReadTextFile(file);
    if (!text)
        return text.GetError();
    if (auto read = table.ImportJson(*text, true); !read)
        return InFile(file, read.GetError());
    return {};
}

Result<void> WriteLocalizationTable(const fs::path& file, const LocalizationData& table) {
    return WriteText(file, table.DictionaryToJson());
}

Result<void> ImportLocalizationFile(const fs::path& file, LocalizationData& table) {
    const std::string ext = Extension(file);
    // The extension is settled before the file is opened, so an unsupported type is reported even
    // when the file does not exist. Past the JSON branch, only ".csv" is left.
    if (ext != ".json" && ext != ".csv")
        return Error{.message =
                         fmt::format("{}: expected a .json or a .csv file", file.generic_string())};
    auto text = platform::engine::ReadTextFile(file);
    if (!text)
        return text.GetError();
    if (ext == ".json") {
        if (auto read = table.ImportJson(*text, true); !read)
            return InFile(file, read.GetError());
        return {};
    }
    auto rows = ParseCsv(*text);
    if (!rows)
        return InFile(file, rows.GetError());
    if (auto read = table.UpdateLocalizationDictionary(*rows); !read)
        return InFile(file, read.GetError());
    return {};
}

Result<void> ExportLocalizationFile(const fs::path& file, const LocalizationData& table) {
    const std::string ext = Extension(file);
    if (ext == ".json")
        return WriteLocalizationTable(file, table);
    if (ext == ".csv")
        return WriteText(file, WriteCsv(table.GetDataAsList()));
    return Error{.message =
                     fmt::format("{}: expected a .json or a .csv file", file.generic_string())};
}

std::vector<std::string> CheckLocalizationTable(const LocalizationData& table) {
    std::vector<std::string> problems;
    for (const auto& [tag, texts] : table.localizationDictionary) {
        // The reference is chosen anew for each tag: the first language in table order whose text
        // is present and well formed. If the first language lacks the text, the second one's items
        // become the measure for the rest.
        std::optional<std::vector<int>> reference;
        std::string referenceLanguage;
        for (const LanguagesData& language : table.languages) {
            const std::string* text = texts.Find(language.Id);
            if (!text || text->empty()) {
                problems.push_back(fmt::format("{}: no text in {}", tag, language.FullName()));
                continue;
            }
            std::string why;
            auto items = CompositeFormat::Placeholders(*text, &why);
            if (!items) {
                problems.push_back(fmt::format("{}: the {} text is not a valid format: {}", tag,
                                               language.FullName(), why));
                continue;
            }
            if (!reference) {
                reference = std::move(items);
                referenceLanguage = language.FullName();
                continue;
            }
            // Whole lists are compared, so {0} against {0}{1} is reported. Each differing language
            // gets its own line against the same reference.
            if (*items != *reference) {
                auto list = [](const std::vector<int>& v) {
                    std::string s;
                    // Doubled braces print literal ones, so items 0 and 2 are listed as "{0}{2}".
                    for (int i : v)
                        s += fmt::format("{{{}}}", i);
                    return s.empty() ? std::string("none") : s;
                };
                problems.push_back(fmt::format(
                    "{}: the {} text has the items {} but the {} text "
                    "has {}",
                    tag, language.FullName(), list(*items), referenceLanguage, list(*reference)));
            }
        }
    }
    return problems;
}

LocalizationData* InstallLocalizationTable(platform::engine::World& world,
                                           const fs::path& contentFolder) {
    const fs::path file = contentFolder / kLocalizationTableFile;
    // The table is filled while still owned here, so a failed read destroys it and adds nothing to
    // the world. After the move the world's resources own it, and the returned pointer is only
    // borrowed.
    auto table = std::make_unique<LocalizationData>();
    table->SetName(LocalizationData::kResourceName);
    if (auto read = ReadLocalizationTable(file, *table); !read) {
        world.log.Error("The localization table was not loaded: {}", read.GetError().message);
        return nullptr;
    }
    return &world.resources.Add(std::move(table));
}

}  // namespace breakroom::game

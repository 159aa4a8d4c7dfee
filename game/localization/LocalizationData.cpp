/*
 * Implements the lookups, the two import forms and the two export forms of the tag-by-language
 * table. A lookup goes from the tag to its row, then from the language id to the text, and gives
 * the tag back when either is missing. Both imports build a new language list and a new table
 * aside and move them into the members only after the last check. Both exports take their columns
 * from ExportColumns, so they agree on the order. Languages are matched by id, not by name.
 */
#include "game/localization/LocalizationData.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "game/localization/SpreadsheetCsv.h"
#include "platform/content/JsonFile.h"

namespace breakroom::game {

using platform::content::Json;

namespace {

// Gives a view into the argument, whose storage must outlive the result; blank input gives an
// empty view. For " 9 " first and last are both 1, and the length 1 - 1 + 1 takes the single
// digit.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The text form of a JSON value: a string as it is, anything else as JSON.
std::string TextOf(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    // Null becomes an empty text instead of the word "null" that dump() would give; a number 5
    // becomes "5".
    if (value.is_null())
        return {};
    return value.dump();
}

// "/3/English (9)" as a JSON pointer: "~" and "/" escaped.
std::string Pointer(std::size_t index, std::string_view member = {}) {
    std::string p = fmt::format("/{}", index);
    if (!member.empty()) {
        p += '/';
        // Each character is escaped once as it is copied, so the "~" that an escape adds is not
        // escaped again: member "a/b" of object 3 gives "/3/a~1b".
        for (char c : member) {
            if (c == '~') {
                p += "~0";
            } else if (c == '/') {
                p += "~1";
            } else {
                p += c;
            }
        }
    }
    return p;
}

platform::engine::Error Fail(std::string why) {
    return platform::engine::Error{.message = std::move(why)};
}

}  // namespace

std::string LanguagesData::FullName() const {
    return fmt::format("{} ({})", Name, Id);
}

std::optional<platform::culture::CultureInfo> LanguagesData::Culture() const {
    return platform::culture::CultureInfo::FromLcid(Id);
}

// The message is dropped when no world is current, so an import does not need a running world.
void LocalizationData::Log(std::string_view message) const {
    if (auto* world = platform::engine::World::Current())
        world->log.Info(message);
}

// The first match wins. The pointer leads into `languages` and must not be kept across a change of
// that vector.
const LanguagesData* LocalizationData::FindLanguage(std::int32_t id) const {
    for (const LanguagesData& l : languages) {
        if (l.Id == id)
            return &l;
    }
    return nullptr;
}

// The result views either the table or the caller's tag, so it must not be kept across an import
// or Init, nor beyond the tag's own storage. A text that exists but is empty is returned empty,
// not replaced by the tag.
std::string_view LocalizationData::GetLocalizedEntry(std::string_view tag,
                                                     std::int32_t language) const {
    if (const IntStringDictionary* row = localizationDictionary.Find(tag)) {
        if (const std::string* text = row->Find(language))
            return *text;
    }
    return tag;
}

std::string_view LocalizationData::GetLocalizedEntry(std::string_view tag) const {
    return GetLocalizedEntry(tag, languages.empty() ? 0 : languages.front().Id);
}

bool LocalizationData::HasLocalizedEntry(std::string_view tag, std::int32_t language) const {
    const IntStringDictionary* row = localizationDictionary.Find(tag);
    return row && row->ContainsKey(language);
}

bool LocalizationData::LanguageExists(std::int32_t languageCode) const {
    return FindLanguage(languageCode) != nullptr;
}

std::optional<std::string> LocalizationData::GetLanguageName(std::int32_t languageCode) const {
    if (const LanguagesData* l = FindLanguage(languageCode))
        return l->Name;
    return std::nullopt;
}

std::string LocalizationData::GetLanguageNameFullName(std::int32_t languageCode) const {
    if (const LanguagesData* l = FindLanguage(languageCode))
        return l->FullName();
    return LanguagesData{}.FullName();
}

std::vector<std::string> LocalizationData::GetLanguagesNames() const {
    std::vector<std::string> out;
    for (const LanguagesData& l : languages)
        out.push_back(l.Name);
    return out;
}

std::vector<std::string> LocalizationData::GetLanguagesFullName() const {
    std::vector<std::string> out;
    for (const LanguagesData& l : languages)
        out.push_back(l.FullName());
    return out;
}

std::vector<std::int32_t> LocalizationData::GetLanguagesIds() const {
    std::vector<std::int32_t> out;
    for (const LanguagesData& l : languages)
        out.push_back(l.Id);
    return out;
}

std::int32_t LocalizationData::GetNextLanguage(std::int32_t currentLanguageId) const {
    if (languages.empty())
        return currentLanguageId;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // With the ids 9, 10, 7 the id 7 is at index 2, and (2 + 1) % 3 = 0 leads back to 9.
        if (languages[i].Id == currentLanguageId)
            return languages[(i + 1) % languages.size()].Id;
    }
    return languages.front().Id;
}

std::int32_t LocalizationData::GetPrimaryLanguage(std::int32_t languageCode) const {
    if (LanguageExists(languageCode))
        return languageCode;
    if (languages.empty())
        return 0;
    // A regional id falls back to its language: 1033, US English, has the ISO name "en", so a
    // table with 9 gives 9. When several languages share the name, the first in the list is taken.
    if (auto culture = platform::culture::CultureInfo::FromLcid(languageCode)) {
        for (const LanguagesData& l : languages) {
            auto own = l.Culture();
            if (own && own->twoLetterIsoLanguageName == culture->twoLetterIsoLanguageName)
                return l.Id;
        }
    }
    return languages.front().Id;
}

std::vector<std::string> LocalizationData::GetAllTags() const {
    std::vector<std::string> out;
    out.reserve(localizationDictionary.Size());
    for (const auto& [tag, texts] : localizationDictionary)
        out.push_back(tag);
    return out;
}

// Texts are changed in place while the loops run. The loop variables are const, so each row and
// text is looked up again by its key for a writable reference; no key is added or removed, only
// the text is replaced.
void LocalizationData::Init() {
    for (const auto& [tag, constTexts] : localizationDictionary) {
        IntStringDictionary& texts = *localizationDictionary.Find(tag);
        for (const auto& [id, constText] : texts) {
            std::string& text = *texts.Find(id);
            if (text.find("\\n") == std::string::npos)
                continue;
            std::string unescaped;
            unescaped.reserve(text.size());
            for (std::size_t i = 0; i < text.size(); ++i) {
                // The bound check keeps a backslash at the very end as it is, and the extra ++i
                // skips the "n" of a match. The four characters "a", backslash, "n", "b" become
                // three.
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                    unescaped.push_back('\n');
                    ++i;
                } else {
                    unescaped.push_back(text[i]);
                }
            }
            text = std::move(unescaped);
        }
    }
}

// "English (9)" gives the name "English ", with its space, which the imports trim, and the id 9.
// The id is read between the first "(" and a possible second one, so a language name cannot itself
// contain a parenthesis. The name is written even when the result is false.
bool LocalizationData::GetLanguageSplit(std::string_view stringHeader, std::string& name,
                                        std::int32_t& languageCode) {
    const auto open = stringHeader.find('(');
    name = std::string(stringHeader.substr(0, open));
    if (open == std::string_view::npos)
        return false;
    std::string_view rest = stringHeader.substr(open + 1);
    rest = rest.substr(0, rest.find('('));
    std::string digits;
    for (char c : rest) {
        if (c != ')')
            digits += c;
    }
    const std::string_view number = Trim(digits);
    if (number.empty())
        return false;
    const char* end = number.data() + number.size();
    // Requiring ptr == end refuses "9x", and an id too large for 32 bits is reported in ec. For
    // "9x" languageCode already holds 9, so callers must go by the result and not by the value.
    auto [ptr, ec] = std::from_chars(number.data(), end, languageCode);
    return ec == std::errc() && ptr == end;
}

platform::engine::Result<void> LocalizationData::UpdateLocalizationDictionary(
    const LocalizationRows& newData) {
    if (newData.size() < 2) {
        Log("No data to pull");
        return Fail("No data to pull");
    }
    // Everything is built aside first, so that a refused import changes nothing.
    std::vector<LanguagesData> newLanguages = languages;
    std::vector<std::int32_t> columns;
    const LocalizationRow& header = newData.front();
    if (header.empty() || Trim(header.front()) != Tags) {
        return Fail(
            fmt::format("row 1, cell 1: the header must start with \"{}\", "
                        "found \"{}\"",
                        Tags, header.empty() ? "" : header.front()));
    }
    std::size_t end = header.size();
    // A header of "Tags", "English (9)" and two blank cells takes end from 4 to 2; end > 1 keeps
    // the tag cell. A blank cell between two languages stays and is refused below as a language
    // header.
    while (end > 1 && Trim(header[end - 1]).empty())
        --end;  // trailing empty cells of a spreadsheet
    for (std::size_t c = 1; c < end; ++c) {
        const std::string& cell = header[c];
        std::string name;
        std::int32_t id = 0;
        if (!IsUtf8(cell))
            return Fail(fmt::format("row 1, cell {}: the text is not UTF-8", c + 1));
        if (!IsLanguageHeader(cell)) {
            return Fail(
                fmt::format("row 1, cell {}: \"{}\" is not a language header "
                            "such as \"English (9)\"",
                            c + 1, cell));
        }
        if (!GetLanguageSplit(cell, name, id)) {
            return Fail(
                fmt::format("row 1, cell {}: the language id of \"{}\" is not a "
                            "whole number",
                            c + 1, cell));
        }
        // Cells are stored by language id, so a second column with the same id would overwrite the
        // texts of the first.
        if (std::find(columns.begin(), columns.end(), id) != columns.end()) {
            return Fail(fmt::format("row 1, cell {}: the language {} has two columns", c + 1, id));
        }
        if (std::none_of(newLanguages.begin(), newLanguages.end(),
                         [&](const LanguagesData& l) { return l.Id == id; }))
            newLanguages.push_back({id, std::string(Trim(name))});
        columns.push_back(id);
    }
    LocalizationDictionary table;
    for (std::size_t r = 1; r < newData.size(); ++r) {
        const LocalizationRow& row = newData[r];
        // The + 1 counts the tag cell: with two languages a row needs three cells. Skipping is no
        // error, but the skipped tag is absent afterwards, because the new table replaces the old
        // one. Cells beyond the needed count are neither checked nor stored.
        if (row.size() < columns.size() + 1) {
            Log("not importing");
            continue;
        }
        for (std::size_t c = 0; c <= columns.size(); ++c) {
            if (!IsUtf8(row[c]))
                return Fail(fmt::format("row {}, cell {}: the text is not UTF-8", r + 1, c + 1));
        }
        IntStringDictionary texts;
        for (std::size_t i = 0; i < columns.size(); ++i)
            texts[columns[i]] = row[i + 1];
        if (!table.TryAdd(row.front(), std::move(texts))) {
            return Fail(fmt::format("row {}: the tag \"{}\" is already in an earlier row", r + 1,
                                    row.front()));
        }
    }
    // No error return follows this point, so the languages and the table change together or not at
    // all.
    languages = std::move(newLanguages);
    localizationDictionary = std::move(table);
    localizationDictionary.OnBeforeSerialize();
    return {};
}

std::vector<std::int32_t> LocalizationData::ExportColumns() const {
    std::vector<std::int32_t> columns = GetLanguagesIds();
    // Ids that occur only in texts are added so that an export does not drop those texts:
    // languages 9 and 10 and a text for 7 give the columns 9, 10, 7.
    for (const auto& [tag, texts] : localizationDictionary) {
        for (const auto& [id, text] : texts) {
            if (std::find(columns.begin(), columns.end(), id) == columns.end())
                columns.push_back(id);
        }
    }
    return columns;
}

LocalizationRows LocalizationData::GetDataAsList() const {
    const std::vector<std::int32_t> columns = ExportColumns();
    LocalizationRows rows;
    rows.reserve(localizationDictionary.Size() + 1);
    LocalizationRow header{std::string(Tags)};
    for (std::int32_t id : columns) {
        const LanguagesData* l = FindLanguage(id);
        header.push_back(l ? l->FullName() : LanguagesData{id, ""}.FullName());
    }
    rows.push_back(std::move(header));
    for (const auto& [tag, texts] : localizationDictionary) {
        LocalizationRow row{tag};
        for (std::int32_t id : columns) {
            const std::string* text = texts.Find(id);
            // The empty cell keeps later texts under their headers. Imported again, it becomes an
            // empty text, which a lookup returns instead of the tag.
            row.push_back(text ? *text : std::string());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

platform::engine::Result<void> LocalizationData::JsonToDictionary() {
    if (jsonFile.empty())
        return {};
    // With false, texts of languages that the list lacks still enter the table under their ids;
    // only the list stays as it is.
    return ImportJson(jsonFile, false);
}

platform::engine::Result<void> LocalizationData::ImportJson(std::string_view text,
                                                            bool addLanguages) {
    platform::content::ContentReport report;
    auto json = platform::content::ParseJson(text, "", report);
    if (!json) {
        // Relies on a failed parse having put at least one error into the report, since front()
        // needs a non-empty list.
        const auto& e = report.Errors().front();
        return Fail(fmt::format("{}:{}: {}", e.line, e.column, e.message));
    }
    if (!json->is_array())
        return Fail("/: expected an array of objects, one per tag");
    std::vector<LanguagesData> newLanguages = languages;
    LocalizationDictionary table;
    for (std::size_t i = 0; i < json->size(); ++i) {
        const Json& object = (*json)[i];
        if (!object.is_object())
            return Fail(fmt::format("{}: expected an object, one per tag", Pointer(i)));
        // The size check comes first because begin() of an empty object must not be dereferenced.
        // It also means that an object holding nothing but its tag is skipped.
        if (object.size() < 2 || object.begin().key() != Tags)
            continue;
        IntStringDictionary texts;
        for (auto it = std::next(object.begin()); it != object.end(); ++it) {
            if (!IsLanguageHeader(it.key()))
                continue;
            std::string name;
            std::int32_t id = 0;
            if (!GetLanguageSplit(it.key(), name, id)) {
                return Fail(
                    fmt::format("{}: the language id of \"{}\" is not a whole "
                                "number",
                                Pointer(i, it.key()), it.key()));
            }
            // Two different member names can carry one id, such as "English (9)" and "British
            // (9)", so the repeat is looked for by id.
            if (!texts.TryAdd(id, TextOf(it.value()))) {
                return Fail(
                    fmt::format("{}: a second text for the language {}", Pointer(i, it.key()), id));
            }
            if (addLanguages && std::none_of(newLanguages.begin(), newLanguages.end(),
                                             [&](const LanguagesData& l) { return l.Id == id; }))
                newLanguages.push_back({id, std::string(Trim(name))});
        }
        std::string tag = TextOf(object.begin().value());
        if (!table.TryAdd(tag, std::move(texts))) {
            return Fail(fmt::format("{}: the tag \"{}\" is already in an earlier object",
                                    Pointer(i, Tags), tag));
        }
    }
    languages = std::move(newLanguages);
    localizationDictionary = std::move(table);
    localizationDictionary.OnBeforeSerialize();
    return {};
}

std::string LocalizationData::DictionaryToJson() const {
    const std::vector<std::int32_t> columns = ExportColumns();
    // Names and columns share their index, so c below picks both the id and the member name, and
    // each name is built once rather than per tag.
    std::vector<std::string> names;
    names.reserve(columns.size());
    for (std::int32_t id : columns) {
        const LanguagesData* l = FindLanguage(id);
        names.push_back(l ? l->FullName() : LanguagesData{id, ""}.FullName());
    }
    Json rows = Json::array();
    for (const auto& [tag, texts] : localizationDictionary) {
        Json row = Json::object();
        // Set before the texts, because ImportJson skips an object whose first member is another
        // one.
        row[std::string(Tags)] = tag;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A missing text gets no member, unlike the empty cell of the spreadsheet form, so it
            // does not turn into an empty text on import.
            if (const std::string* text = texts.Find(columns[c]))
                row[names[c]] = *text;
        }
        rows.push_back(std::move(row));
    }
    return platform::content::ContentText(rows);
}

}  // namespace breakroom::game

#pragma once
// The localization table: one row per tag (a stable text key such as "button.get.text"), one
// column per language, the texts in the cells. It exists once, as a data asset of the
// built-in resources, and is read at run time through LocalizationManager, which owns the
// current language. Languages are named by their Windows language identifier (LCID): 9
// English, 10 Spanish, 7 German ...
//
// Tools fill it from spreadsheet rows or from a JSON file and write it back in the same forms:
// a header row "Tags", "English (9)", "Spanish (10)" ... and then one row per tag; or a JSON
// array with one object per tag, {"Tags": tag, "English (9)": text, ...}. A failed import
// leaves the table as it was and says which row or which JSON place was wrong.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "game/foundation/SerializableDictionary.h"
#include "platform/culture/CultureInfo.h"
#include "platform/engine/Result.h"

namespace breakroom::game {

// A language of the table: its identifier and its name ("English").
struct LanguagesData {
    std::int32_t Id = 0;
    std::string Name;

    // "English (9)".
    std::string FullName() const;
    // The platform's culture of the identifier; none when the culture database does not know
    // it.
    std::optional<platform::culture::CultureInfo> Culture() const;

    bool operator==(const LanguagesData&) const = default;
};

// Spreadsheet rows: cells in their text form.
using LocalizationRow = std::vector<std::string>;
using LocalizationRows = std::vector<LocalizationRow>;

class LocalizationData : public SingletonDataAsset<LocalizationData> {
public:
    // The header of the tag column in every import and export form.
    static constexpr std::string_view Tags = "Tags";
    // The resource name the game's table is installed under.
    static constexpr const char* kResourceName = "Localization Data";

    // Editor-set.
    std::string spreadSheetID;  // the spreadsheet a tool pulls the rows from; unused at run time
    std::vector<LanguagesData> languages;  // the language columns, in order
    LocalizationDictionary localizationDictionary;
    std::string jsonFile;  // the text of the JSON file JsonToDictionary imports; empty: none

    const std::string& SpreadsheetId() const { return spreadSheetID; }
    void SetSpreadsheetId(std::string newId) { spreadSheetID = std::move(newId); }

    // Lookups. A missing row or a missing text gives the tag itself (a view of `tag`); there
    // is no fallback to another language. The one-argument form reads the first language
    // (language 0 when there is none). Nothing is allocated.
    std::string_view GetLocalizedEntry(std::string_view tag, std::int32_t language) const;
    std::string_view GetLocalizedEntry(std::string_view tag) const;
    bool HasLocalizedEntry(std::string_view tag, std::int32_t language) const;

    bool LanguageExists(std::int32_t languageCode) const;
    // The name of the first language with that id; none when absent.
    std::optional<std::string> GetLanguageName(std::int32_t languageCode) const;
    // Its full name; " (0)" (the full name of an empty record) when absent.
    std::string GetLanguageNameFullName(std::int32_t languageCode) const;
    std::vector<std::string> GetLanguagesNames() const;
    std::vector<std::string> GetLanguagesFullName() const;
    std::vector<std::int32_t> GetLanguagesIds() const;
    // The id after `currentLanguageId`, wrapping round; an id not in the list gives the first
    // language, and an empty list gives `currentLanguageId` back.
    std::int32_t GetNextLanguage(std::int32_t currentLanguageId) const;
    // A device language mapped to a table language: the same id when the table has it, else
    // the first language with the same two-letter ISO language name, else the first language
    // (0 when there is none). An id the culture database does not know matches nothing.
    std::int32_t GetPrimaryLanguage(std::int32_t languageCode) const;
    std::vector<std::string> GetAllTags() const;

    // Turns every escaped line break (a backslash followed by "n") of every text into a line
    // break. The game runs it once on the loaded table; tools leave the escaped form.
    void Init();

    // Spreadsheet import: the first row is the header ("Tags", then one "Name (LCID)" cell
    // per language, without gaps), each further row a tag and its texts in the header's
    // language order. Fewer than two rows: "No data to pull" is logged and nothing changes.
    // A row with too few cells is skipped ("not importing"). New languages are appended to
    // `languages`; existing ones keep their names and places. The rows replace the table's
    // texts. A bad header, a repeated tag or a cell that is not UTF-8 refuses the whole import:
    // an error naming the row (the header is row 1) and the cell, and the table unchanged.
    platform::engine::Result<void> UpdateLocalizationDictionary(const LocalizationRows& newData);
    // Spreadsheet export: the header ("Tags" and the full name of every language), then one
    // row per tag in the table's order with its texts in the order of the languages (an empty
    // cell where a text is missing). Texts of an id that is not among the languages get
    // columns of their own at the end, headed " (id)".
    LocalizationRows GetDataAsList() const;

    // JSON import of `jsonFile` (nothing when it is empty): a JSON array of objects, each
    // with "Tags" as its first member and one "Name (LCID)" member per text; objects with
    // fewer than two members or another first member are skipped, other members ignored.
    // `languages` is not changed. Malformed JSON, a bad language member or a repeated tag
    // refuses the whole import: an error naming the line and column or the JSON place, and the
    // table unchanged.
    platform::engine::Result<void> JsonToDictionary();
    // The same from a text. With `addLanguages`, languages named by the members that the
    // table lacks are appended, in the order first met (the content loader and the tools
    // read the game's table this way).
    platform::engine::Result<void> ImportJson(std::string_view json, bool addLanguages);
    // JSON export: one object per tag in the table's order, "Tags" first and then the texts
    // in the order of the languages, each member named with its language's full name (" (id)"
    // for an id that is not among the languages). In the content files' text layout (one
    // member a line, a line break at the end).
    std::string DictionaryToJson() const;

    // Parses a language header "English (9)": the part before the first "(" is the name
    // (untrimmed), the part after it without ")" the id. False when that part is not a whole
    // number.
    static bool GetLanguageSplit(std::string_view stringHeader, std::string& name,
                                 std::int32_t& languageCode);
    static bool IsLanguageHeader(std::string_view cell) {
        return cell.find('(') != std::string_view::npos;
    }

private:
    // The ids of the languages followed by the other ids that texts use, in the order first
    // met: the column order of both exports.
    std::vector<std::int32_t> ExportColumns() const;
    const LanguagesData* FindLanguage(std::int32_t id) const;
    void Log(std::string_view message) const;
};

}  // namespace breakroom::game

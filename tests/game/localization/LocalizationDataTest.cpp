/*
 * Checks the localization table from import to export: rows or JSON become texts stored per tag
 * and language id, which are looked up and written back as rows, JSON or CSV. The Table fixture
 * loads a small English and Spanish table, and its tests either query that content or import over
 * it. Refused imports are judged by comparing the exported JSON and the language list with copies
 * taken before. The last tests leave the fixture and cover the CSV reader and writer, the content
 * file, the tag catalogue and the check for missing or mismatched texts.
 */
#include "game/localization/LocalizationData.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/localization/LocalizationTable.h"
#include "game/localization/LocalizationTags.h"
#include "game/localization/SpreadsheetCsv.h"
#include "platform/engine/Log.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;

// Gives a nested braced list its type, which the gtest comparisons could not deduce. The call's
// parentheses also keep the commas of the list inside a single macro argument.
LocalizationRows Rows(std::initializer_list<LocalizationRow> rows) {
    return LocalizationRows(rows);
}

// Members are built in the order they are declared, so log has to stay below the world it captures
// from.
struct Table : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    LogCapture log{world.log};
    LocalizationData table;

    void SetUp() override {
        // The doubled backslashes put a backslash and an n into the text, two characters and not a
        // line break. They stay that way until Init.
        ASSERT_TRUE(table.UpdateLocalizationDictionary(Rows({
            {"Tags", "English (9)", "Spanish (10)"},
            {"button.get.text", "Get", "Obtener"},
            {"greeting.text", "Hello\\nthere", "Hola\\nqué tal"},
        })));
    }
};

TEST_F(Table, TheHeaderNamesTheLanguagesAndShortRowsAreNotImported) {
    LocalizationData fresh;
    // The header has three cells and the row of short.text only two. That row is left out with an
    // Info record, and the import still succeeds.
    ASSERT_TRUE(fresh.UpdateLocalizationDictionary(Rows({
        {"Tags", "English (9)", "Spanish (10)"},
        {"short.text", "only English"},
        {"full.text", "Full", "Lleno"},
    })));
    EXPECT_EQ(fresh.languages, (std::vector<LanguagesData>{{9, "English"}, {10, "Spanish"}}));
    EXPECT_EQ(fresh.GetAllTags(), std::vector<std::string>{"full.text"});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "not importing"));
    EXPECT_EQ(fresh.GetLanguagesFullName(),
              (std::vector<std::string>{"English (9)", "Spanish (10)"}));
}

TEST_F(Table, ImportingAgainKeepsTheLanguagesAndAppendsNewOnes) {
    // The columns come as 9, 7, 10. Ids the table knows keep their place and their name, so
    // "Inglés" does not replace "English", and 7 goes to the end.
    ASSERT_TRUE(table.UpdateLocalizationDictionary(Rows({
        {"Tags", "Inglés (9)", "German (7)", "Spanish (10)"},
        {"button.get.text", "Get", "Holen", "Obtener"},
    })));
    EXPECT_EQ(table.languages,
              (std::vector<LanguagesData>{{9, "English"}, {10, "Spanish"}, {7, "German"}}));
    // Texts are filed by language id and not by column position: German is the second column here
    // but the third language in the list.
    EXPECT_EQ(table.GetLocalizedEntry("button.get.text", 7), "Holen");
    // The rows replace the texts: a tag the new rows lack is gone.
    EXPECT_FALSE(table.HasLocalizedEntry("greeting.text", 9));
}

TEST_F(Table, FewerThanTwoRowsPullNothing) {
    const std::string before = table.DictionaryToJson();
    // A header alone counts as one row. The result is false and the texts already loaded stay.
    EXPECT_FALSE(table.UpdateLocalizationDictionary(Rows({{"Tags", "English (9)"}})));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No data to pull"));
    EXPECT_EQ(table.DictionaryToJson(), before);
}

TEST_F(Table, LookupsFallBackToTheTagNeverToAnotherLanguage) {
    EXPECT_EQ(table.GetLocalizedEntry("button.get.text", 10), "Obtener");
    EXPECT_EQ(table.GetLocalizedEntry("button.get.text"), "Get");  // the first language
    // The tag exists, but not in language 7, so the tag itself comes back and not the English
    // text.
    EXPECT_EQ(table.GetLocalizedEntry("button.get.text", 7), "button.get.text");
    EXPECT_EQ(table.GetLocalizedEntry("missing.tag", 9), "missing.tag");
    EXPECT_FALSE(table.HasLocalizedEntry("button.get.text", 7));
    EXPECT_TRUE(table.HasLocalizedEntry("button.get.text", 10));
    EXPECT_EQ(LocalizationData().GetLocalizedEntry("button.get.text"), "button.get.text");
}

TEST_F(Table, InitTurnsEscapedLineBreaksIntoLineBreaks) {
    // Rewrites the stored texts of both languages in place, so lookups afterwards return real line
    // breaks.
    table.Init();
    EXPECT_EQ(table.GetLocalizedEntry("greeting.text", 9), "Hello\nthere");
    EXPECT_EQ(table.GetLocalizedEntry("greeting.text", 10), "Hola\nqué tal");
}

TEST_F(Table, LanguageNamesAndTheNextLanguage) {
    EXPECT_EQ(table.GetLanguageName(10), "Spanish");
    EXPECT_EQ(table.GetLanguageName(7), std::nullopt);
    // The full name of an unknown id is put together from an empty name and the id 0, not from the
    // 7 passed in. GetLanguageName reports the same case as nullopt.
    EXPECT_EQ(table.GetLanguageNameFullName(7), " (0)");
    EXPECT_EQ(table.GetNextLanguage(9), 10);
    EXPECT_EQ(table.GetNextLanguage(10), 9);  // the last wraps to the first
    EXPECT_EQ(table.GetNextLanguage(7), 9);   // unknown: the first
    // With no languages to step through, the id passed in comes back.
    EXPECT_EQ(LocalizationData().GetNextLanguage(7), 7);
}

TEST_F(Table, ThePrimaryLanguageMatchesByIsoLanguageName) {
    // Each pair is a device id and the table language expected for it. 1033 is not in the table,
    // but it shares its ISO language name with 9 and so gives 9. An id that matches no table
    // language gives the first one, which is also 9 here.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {9, 9},     {10, 10},                           // in the table
        {1033, 9},  {2057, 9}, {3082, 10}, {2058, 10},  // regional forms of a table language
        {1031, 9},                                      // German: the first language
        {12345, 9}, {0, 9},                             // unknown to the culture database
    };
    for (auto [device, expected] : cases)
        EXPECT_EQ(table.GetPrimaryLanguage(device), expected) << device;
    // An empty table has no first language to fall back on, so the result is 0.
    EXPECT_EQ(LocalizationData().GetPrimaryLanguage(1033), 0);
}

TEST_F(Table, LanguageHeadersSplitAtTheParenthesis) {
    std::string name;
    std::int32_t id = 0;
    EXPECT_TRUE(LocalizationData::GetLanguageSplit("English (9)", name, id));
    // The split keeps the space before the parenthesis. The import drops it, as the language list
    // holds "English".
    EXPECT_EQ(name, "English ");
    EXPECT_EQ(id, 9);
    // The space before the parenthesis is optional, and spaces around the number are accepted.
    EXPECT_TRUE(LocalizationData::GetLanguageSplit("Spanish( 10 )", name, id));
    EXPECT_EQ(id, 10);
    EXPECT_FALSE(LocalizationData::GetLanguageSplit("English (nine)", name, id));
    EXPECT_FALSE(LocalizationData::GetLanguageSplit("English ()", name, id));
    // Without an id in parentheses a cell is no language header, which sets the tag column apart
    // from the language columns.
    EXPECT_FALSE(LocalizationData::IsLanguageHeader("Tags"));
}

// Each refused import names the row or the JSON place and leaves the table as it was.
TEST_F(Table, AFailedImportChangesNothingAndSaysWhere) {
    // The where text is only a part of the expected message, so the wording around it may change
    // without breaking the test.
    struct RowsCase {
        LocalizationRows rows;
        const char* where;
    };
    // Rows and cells count from 1, with the header as row 1. The fourth case repeats the id 9
    // under another name, and the fifth repeats the tag "a" in row 4. The byte 0xff cannot occur
    // in UTF-8. The two French cases use a language the table lacks, so a language added before
    // the bad row was found would show up in the comparison below.
    const RowsCase rowCases[] = {
        {Rows({{"Tag", "English (9)"}, {"a", "A"}}), "row 1, cell 1"},
        {Rows({{"Tags", "English (x)"}, {"a", "A"}}), "row 1, cell 2"},
        {Rows({{"Tags", "English (9)", "Notes", "Spanish (10)"}, {"a", "A", "n", "B"}}),
         "row 1, cell 3"},
        {Rows({{"Tags", "English (9)", "Inglés (9)"}, {"a", "A", "B"}}), "row 1, cell 3"},
        {Rows({{"Tags", "French (12)"}, {"a", "A"}, {"b", "B"}, {"a", "C"}}), "row 4"},
        {Rows({{"Tags", "French (12)"}, {"a", "A"}, {"b", "\xff"}}), "row 3, cell 2"},
    };
    // One copy serves all the cases, since each must leave the table unchanged. The languages are
    // compared separately because the JSON leaves out a language for which a tag has no text.
    const std::string before = table.DictionaryToJson();
    const auto languagesBefore = table.languages;
    for (const RowsCase& c : rowCases) {
        auto result = table.UpdateLocalizationDictionary(c.rows);
        ASSERT_FALSE(result);
        const std::string& error = result.ErrorMessage();
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_EQ(table.DictionaryToJson(), before) << error;
        EXPECT_EQ(table.languages, languagesBefore) << error;
    }
    // Places inside the array are paths that count from 0, so "/1/Tags" is the Tags member of the
    // second element. The raw strings need their json delimiter because the text itself contains a
    // parenthesis followed by a quote, which would end a plain raw string.
    const std::pair<const char*, const char*> jsonCases[] = {
        {R"json([{"Tags": "a", "English (9)": "A"},)json", "1:"},
        {R"json({"Tags": "a"})json", "/: expected an array"},
        {R"json([{"Tags": "a", "English (9)": "A"}, 3])json", "/1:"},
        {R"json([{"Tags": "a", "English (nine)": "A"}])json", "/0/English (nine)"},
        {R"json([{"Tags": "a", "English (9)": "A"}, {"Tags": "a", "English (9)": "B"}])json",
         "/1/Tags"},
    };
    for (auto [json, where] : jsonCases) {
        auto result = table.ImportJson(json, true);
        ASSERT_FALSE(result);
        const std::string& error = result.ErrorMessage();
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_EQ(table.DictionaryToJson(), before) << error;
        EXPECT_EQ(table.languages, languagesBefore) << error;
    }
}

TEST_F(Table, JsonImportKeepsMemberOrderAndLeavesTheLanguagesAlone) {
    // Of the four elements two are kept. The third has no Tags member and the fourth has no text
    // in a language. Note has no id in its name and is ignored without losing the rest of its
    // element.
    table.jsonFile = R"json([
        {"Tags": "b.text", "Spanish (10)": "Be", "English (9)": "Bee", "Note": "ignored"},
        {"Tags": "a.text", "English (9)": "A"},
        {"Other": "skipped", "English (9)": "x"},
        {"Tags": "alone"}
    ])json";
    ASSERT_TRUE(table.JsonToDictionary());
    // The tags come in the order of the text and are not sorted.
    EXPECT_EQ(table.GetAllTags(), (std::vector<std::string>{"b.text", "a.text"}));
    EXPECT_EQ(table.GetLocalizedEntry("b.text", 10), "Be");
    EXPECT_EQ(table.languages.size(), 2u);
}

TEST_F(Table, ExportsWriteTheLanguagesOrderAndUnknownIdsUnderTheirNumber) {
    // Texts read in another column order, and one of a language the table does not list.
    ASSERT_TRUE(table.ImportJson(R"json([
        {"Tags": "b.text", "Spanish (10)": "Be", "Klingon (1234)": "bI", "English (9)": "Bee"},
        {"Tags": "a.text", "English (9)": "A"}
    ])json",
                                 false));
    // The columns follow the language list, 9 before 10, although the JSON had Spanish first. Id
    // 1234 is not in the list, so it comes last and with an empty name. A text that does not exist
    // is left out of its object.
    EXPECT_EQ(table.DictionaryToJson(),
              "[\n"
              "  {\n"
              "    \"Tags\": \"b.text\",\n"
              "    \"English (9)\": \"Bee\",\n"
              "    \"Spanish (10)\": \"Be\",\n"
              "    \" (1234)\": \"bI\"\n"
              "  },\n"
              "  {\n"
              "    \"Tags\": \"a.text\",\n"
              "    \"English (9)\": \"A\"\n"
              "  }\n"
              "]\n");
    // Here a missing text is written as an empty cell, so each row is as long as the header; a
    // shorter one would be skipped when the rows are imported again.
    EXPECT_EQ(table.GetDataAsList(), Rows({
                                         {"Tags", "English (9)", "Spanish (10)", " (1234)"},
                                         {"b.text", "Bee", "Be", "bI"},
                                         {"a.text", "A", "", ""},
                                     }));
    // Read back, every text is still under its own language.
    LocalizationData back;
    // The header " (1234)" has no name but still carries its id, and that is enough to file the
    // text.
    ASSERT_TRUE(back.UpdateLocalizationDictionary(table.GetDataAsList()));
    EXPECT_EQ(back.GetLocalizedEntry("b.text", 1234), "bI");
    EXPECT_EQ(back.GetLocalizedEntry("b.text", 9), "Bee");
}

TEST(SpreadsheetCsv, QuotesWhatNeedsItAndReadsItBack) {
    const LocalizationRows rows = Rows({
        {"Tags", "English (9)"},
        {"a", "plain"},
        {"b", "with, comma"},
        {"c", "say \"hi\""},
        {"d", "two\nlines"},
        {"e", ""},
    });
    const std::string csv = WriteCsv(rows);
    // Only cells with a comma, a quote or a line break are quoted, and quotes inside them are
    // doubled. Rows end in a carriage return and a line feed, while the break inside the cell
    // stays a lone line feed. The empty cell after "e" still gets its comma, so it reads back as a
    // cell.
    EXPECT_EQ(csv,
              "Tags,English (9)\r\na,plain\r\nb,\"with, comma\"\r\nc,\"say \"\"hi\"\"\"\r\n"
              "d,\"two\nlines\"\r\ne,\r\n");
    auto back = ParseCsv(csv);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, rows);
    // A byte-order mark and lone line feeds are read too.
    back = ParseCsv("\xEF\xBB\xBFTags,English (9)\na,b\n");
    ASSERT_TRUE(back);
    // The byte-order mark must not end up in the first cell, or that cell would no longer equal
    // "Tags".
    EXPECT_EQ(*back, Rows({{"Tags", "English (9)"}, {"a", "b"}}));
}

TEST(SpreadsheetCsv, MalformedTextSaysWhere) {
    // Lines and cells count from 1. The open quote in the first case takes in the line end that
    // follows, yet the error names the line where the cell began.
    const std::pair<const char*, const char*> cases[] = {
        {"Tags,English (9)\r\na,\"open\r\n", "line 2, cell 2: a quoted cell is not closed"},
        {"Tags,English (9)\r\na,b\"c\r\n", "line 2, cell 2: a quote inside"},
        {"Tags,English (9)\r\na,\"b\"c\r\n", "line 2, cell 2: text after the closing quote"},
        {"Tags,English (9)\r\na,\xff\r\n", "line 2, cell 2: the text is not UTF-8"},
    };
    for (auto [text, where] : cases) {
        auto rows = ParseCsv(text);
        ASSERT_FALSE(rows);
        const std::string& error = rows.ErrorMessage();
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
}

// Opens in binary mode so that no line ending is translated, as the result is compared byte for
// byte. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ContentTable, RoundTripsThroughJsonAndCsvByteForByte) {
    const auto file = std::filesystem::path(BREAKROOM_CONTENT_DIR) / kLocalizationTableFile;
    const std::string original = ReadFile(file);
    LocalizationData table;
    auto read = ReadLocalizationTable(file, table);
    ASSERT_TRUE(read) << read.ErrorMessage();
    // Holds only while the content file is laid out exactly as the export writes it, so a hand
    // edit that changes the indentation or the order of the languages fails here.
    EXPECT_EQ(table.DictionaryToJson(), original);

    const std::string csv = WriteCsv(table.GetDataAsList());
    auto rows = ParseCsv(csv);
    ASSERT_TRUE(rows) << rows.ErrorMessage();
    LocalizationData fromCsv;
    auto imported = fromCsv.UpdateLocalizationDictionary(*rows);
    ASSERT_TRUE(imported) << imported.ErrorMessage();
    // This table started empty, so its languages and their order come from the CSV header alone.
    EXPECT_EQ(fromCsv.DictionaryToJson(), original);
    EXPECT_EQ(WriteCsv(fromCsv.GetDataAsList()), csv);
    EXPECT_EQ(fromCsv.languages, table.languages);
    // The content has to pass the same check that LocalizationCheck tries out on a faulty table.
    EXPECT_TRUE(CheckLocalizationTable(table).empty());
}

TEST(LocalizationTags, TheCatalogueKeepsItsTagsAndOrder) {
    // Pins the number of tags, so adding or removing one means changing this line. Inserting one
    // before index 56 also moves the entry checked at the end.
    ASSERT_EQ(LocalizationTags::All.size(), 128u);
    EXPECT_EQ(LocalizationTags::All.front(), "splash.loading.text");
    EXPECT_EQ(LocalizationTags::All.back(), "button.get.format");
    EXPECT_EQ(LocalizationTags::MinigameBloodsampleStep1Text, "minigame.bloodsample.step1.text");
    EXPECT_EQ(LocalizationTags::DialgueInitialmessageText, "dialgue.initialmessage.text");
    EXPECT_EQ(LocalizationTags::All[56], LocalizationTags::DialgueInitialmessageText);
}

TEST(LocalizationCheck, FindsMissingTextsAndPlaceholderMismatches) {
    LocalizationData table;
    ASSERT_TRUE(table.UpdateLocalizationDictionary(Rows({
        {"Tags", "English (9)", "Spanish (10)"},
        {"ok.format", "Day {0}", "Día {0}"},
        {"missing.text", "Hi", ""},
        {"items.format", "{0} of {1}", "{0}"},
        {"brace.format", "Day {0}", "Día {0"},
    })));
    // The problems come in the order of the rows, and ok.format adds none. An empty cell counts as
    // a missing text, items.format loses {1} in Spanish, and the brace opened in "Día {0" is never
    // closed.
    const std::vector<std::string> problems = CheckLocalizationTable(table);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "missing.text: no text in Spanish (10)");
    EXPECT_NE(problems[1].find("items.format: the Spanish (10) text has the items {0}"),
              std::string::npos)
        << problems[1];
    EXPECT_NE(problems[2].find("brace.format: the Spanish (10) text is not a valid format"),
              std::string::npos)
        << problems[2];
}

}  // namespace
}  // namespace breakroom::game

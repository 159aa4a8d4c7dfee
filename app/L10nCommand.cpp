// `breakroom l10n import|export|check`: the localization table of the content folder, as a
// translator works with it: exported to a JSON file of the table's form or to spreadsheet rows
// (.csv), imported back, and checked for missing texts and format items that differ between
// languages.

#include <cstdio>
#include <set>

#include "app/Commands.h"
#include "game/localization/LocalizationTable.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/JsonFile.h"

namespace breakroom::app {

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The content folder and its table; false (the error printed) when either cannot be had.
bool OpenTable(const CommonOptions& common, const char* command, fs::path& folder,
               game::LocalizationData& table) {
    auto found = content::FindContentFolder(content::DefaultContentFolderSearch(common.contentDir));
    if (!found) {
        std::fprintf(stderr, "breakroom l10n %s: %s\n", command, found.ErrorMessage().c_str());
        return false;
    }
    // Set before the table is read, so a false return can still leave the folder filled in; the
    // callers stop on false and use neither output.
    folder = *found;
    if (auto read = game::ReadLocalizationTable(folder / game::kLocalizationTableFile, table);
        !read) {
        std::fprintf(stderr, "breakroom l10n %s: %s\n", command, read.ErrorMessage().c_str());
        return false;
    }
    return true;
}

// Reads the current table, applies the file to that copy in memory, and writes the result only
// when both steps succeeded. Each failure prints its own message and gives exit code 1.
int Import(const CommonOptions& common, const std::string& file) {
    fs::path folder;
    game::LocalizationData table;
    if (!OpenTable(common, "import", folder, table))
        return 1;
    // Returning here, before anything is written, is what makes the message's promise hold:
    // whatever the import did to the table in memory is dropped with it.
    if (auto imported = game::ImportLocalizationFile(file, table); !imported) {
        std::fprintf(stderr, "breakroom l10n import: %s (the table is unchanged)\n",
                     imported.ErrorMessage().c_str());
        return 1;
    }
    // The same path that OpenTable read, so the import replaces the content folder's own table.
    const fs::path target = folder / game::kLocalizationTableFile;
    if (auto written = game::WriteLocalizationTable(target, table); !written) {
        std::fprintf(stderr, "breakroom l10n import: %s\n", written.ErrorMessage().c_str());
        return 1;
    }
    std::printf("l10n import: %zu tags in %zu languages written to %s\n",
                table.localizationDictionary.Size(), table.languages.size(),
                target.generic_string().c_str());
    return 0;
}

// The reverse of Import: the content folder's table is only read, and the output goes to the path
// exactly as it was given, not to a place inside the content folder.
int Export(const CommonOptions& common, const std::string& file) {
    fs::path folder;
    game::LocalizationData table;
    if (!OpenTable(common, "export", folder, table))
        return 1;
    if (auto written = game::ExportLocalizationFile(file, table); !written) {
        std::fprintf(stderr, "breakroom l10n export: %s\n", written.ErrorMessage().c_str());
        return 1;
    }
    std::printf("l10n export: %zu tags in %zu languages written to %s\n",
                table.localizationDictionary.Size(), table.languages.size(), file.c_str());
    return 0;
}

// Every tag the content's scenes and templates name: the tags of localized texts and
// actions ("tagId") and the keys of scripted labels ("locString").
void CollectTags(const content::Json& json, const std::string& file,
                 std::set<std::pair<std::string, std::string>>& tags) {
    // Walks the whole tree, since a tag can sit at any depth; strings, numbers and other plain
    // values end the recursion. For a scenes/Menu.json holding
    // {"tagId":"Play","label":{"locString":{"content":"Quit"}}}, the set gains Play and Quit, each
    // paired with that file's name.
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() == "tagId" && it.value().is_string()) {
                tags.emplace(it.value().get<std::string>(), file);
            } else if (it.key() == "locString" && it.value().is_object() &&
                       it.value().contains("content") && it.value()["content"].is_string()) {
                // A locString taken here is not searched further. One without a text in "content",
                // like a tagId that is not a string, falls to the last branch and is walked as
                // ordinary data.
                tags.emplace(it.value()["content"].get<std::string>(), file);
            } else {
                CollectTags(it.value(), file, tags);
            }
        }
    } else if (json.is_array()) {
        for (const auto& v : json)
            CollectTags(v, file, tags);
    }
}

int Check(const CommonOptions& common) {
    fs::path folder;
    game::LocalizationData table;
    if (!OpenTable(common, "check", folder, table))
        return 1;
    // One list gathers the table's own problems first and the content's unknown tags after them,
    // so the count and the exit code cover both.
    std::vector<std::string> problems = game::CheckLocalizationTable(table);
    // Pairs of tag and file: a tag used several times in one file is reported once, and a tag used
    // in two files is reported once for each. The set's order also keeps the report sorted by tag.
    std::set<std::pair<std::string, std::string>> used;
    for (const char* sub : {"scenes", "templates"}) {
        std::error_code ec;
        // A content folder without this subfolder is accepted and simply adds no tags.
        if (!fs::is_directory(folder / sub, ec))
            continue;
        std::vector<fs::path> files;
        // The error-code forms keep the walk from throwing. A failure to open the folder or to
        // move on ends the loop, and the files gathered up to then are still read.
        for (auto it = fs::recursive_directory_iterator(folder / sub, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                files.push_back(it->path());
        }
        // Directory iteration promises no order, so the files are sorted to be read in path order.
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            // Relative to the content folder and with forward slashes, so a problem names its file
            // the same way on every platform, for example scenes/Menu.json.
            const std::string name = path.lexically_relative(folder).generic_string();
            content::ContentReport report;
            if (auto json = content::ReadJsonFile(path, name, report))
                CollectTags(*json, name, used);
        }
    }
    // Looked up after all the files are read. A missing Quit gives the line "Quit: used by
    // scenes/Menu.json but not in the table".
    for (const auto& [tag, file] : used) {
        if (!table.localizationDictionary.ContainsKey(tag))
            problems.push_back(tag + ": used by " + file + " but not in the table");
    }
    for (const std::string& p : problems)
        std::printf("%s\n", p.c_str());
    std::printf("l10n check: %zu tags in %zu languages, %zu problems\n",
                table.localizationDictionary.Size(), table.languages.size(), problems.size());
    // The exit code lets a script fail on problems without reading the printed lines.
    return problems.empty() ? 0 : 1;
}

}  // namespace

// The callbacks run while the command line is parsed, after this function has returned. They refer
// to common and result, so the caller must keep both alive until then, and the file names are
// static for the same reason.
void AddL10nCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* l10n = app.add_subcommand("l10n", "Tools for the localization table of the content");
    // Exactly one of import, export and check must follow; l10n alone is a usage error.
    l10n->require_subcommand(1);
    static std::string importFile;
    auto* import = l10n->add_subcommand(
        "import",
        "Replace the table's texts with those of FILE (.json in the table's form, or "
        ".csv spreadsheet rows); a bad file changes nothing");
    import->add_option("FILE", importFile, "The file to import")->required();
    import->callback([&] { result.code = Import(common, importFile);
});
static std::string exportFile;
// Not called export like its neighbour import, because export is a C++ keyword.
auto* exportCommand = l10n->add_subcommand(
    "export", "Write the table to FILE (.json in the table's form, or .csv spreadsheet rows)");
exportCommand->add_option("FILE", exportFile, "The file to write")->required();
exportCommand->callback([&] { result.code = Export(common, exportFile); });
l10n->add_subcommand("check",
                     "List tags missing a text in some language, texts whose format items "
                     "differ between languages, and tags the content uses that the table "
                     "lacks; exit 1 when there is any")
    ->callback([&] { result.code = Check(common); });
}  // namespace breakroom::app

}  // namespace breakroom::app

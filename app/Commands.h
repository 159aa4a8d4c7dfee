#pragma once
// The subcommands of the `breakroom` executable. Each lives in its own source file and adds
// itself to the command line here; main.cpp calls every Add... function.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/World.h"
#include "platform/store/SettingsStore.h"

namespace breakroom::app {

// Options shared by every command.
struct CommonOptions {
    std::string dataDir;       // --data-dir: the persistent-data folder (empty: the default rules)
    std::string contentDir;    // --content-dir: the content folder (empty: the default rules)
    std::uint64_t seed = 1;    // --seed: the world's random seed
    bool verbose = false;      // -v, --verbose: the log's info lines are printed too
    std::string ads = "test";  // --ads: the advert network (off, test, fail, nofill)
    bool offline = false;      // --offline: the internet counts as not reachable
};

// A validator for a count that must be a whole number from `least` up, with a message that says
// so ("the number of frames must be a whole number of 1 or more, got '0'").
CLI::Validator WholeNumberFrom(int least, const std::string& what);

// A command sets `result` to its exit code when it ran.
struct CommandResult {
    int code = 0;
};

void AddPlayCommand(CLI::App& app, CommonOptions& common, CommandResult& result);
void AddSaveCommand(CLI::App& app, CommonOptions& common, CommandResult& result);
// What `save set KEY VALUE` does for a settings key the game uses (Money, TotalRevenue,
// Global/CurrentLevel): checks the value and stores it; a level counter set below the last
// payday (SalaryPaidLevel) lowers that to the new level. An error message, empty on success.
std::string SetStoredGameSetting(platform::store::SettingsStore& settings, const std::string& key,
                                 const std::string& value);
void AddScreenshotCommand(CLI::App& app, CommonOptions& common, CommandResult& result);
// `breakroom analytics summary [--data-dir D]`.
void AddAnalyticsCommand(CLI::App& app, CommonOptions& common, CommandResult& result);
// `breakroom content check [--content-dir D] [--round-trip]`, `breakroom content format
// [--check]`.
void AddContentCommand(CLI::App& app, CommonOptions& common, CommandResult& result);
// `breakroom l10n import FILE | export FILE | check`.
void AddL10nCommand(CLI::App& app, CommonOptions& common, CommandResult& result);

// Registers every kind content files may name with the world's content registry: the one
// list of kinds the game's content uses (the check and the game itself both call it).
void RegisterContentKinds(platform::engine::World& world);
// Loads the pictures, fonts and sound clips of the content folder into the world's resources
// and has content files' references to them checked against what was loaded. Before the
// content files are read.
void LoadContentMedia(platform::engine::World& world, const std::filesystem::path& folder);
// Checks every file of the content folder (found from `contentDir` by the default rules),
// printing each error; with `roundTrip` also writes each file back and compares. Returns the
// exit code: 0 when every file is good, 1 otherwise.
int RunContentCheck(const std::string& contentDir, bool roundTrip);
// Warnings for text that nothing on screen will show: a text component on an object that is
// not an interface object. The check prints them; they do not fail it.
std::vector<std::string> FindUndrawnText(const platform::content::ContentLibrary& library);
// Warnings for a button's label (a Text at or below an object with a Button) that is not
// centred in it. The check prints them; they do not fail it.
std::vector<std::string> FindUncentredButtonLabels(
    const platform::content::ContentLibrary& library);
// Rewrites every JSON file of the content folder in the canonical text layout
// (`content::ContentText`); with `checkOnly` lists the files that are not in it instead.
// Returns 1 when a file cannot be read or written (or, with `checkOnly`, is not in the layout).
int RunContentFormat(const std::string& contentDir, bool checkOnly);

}  // namespace breakroom::app

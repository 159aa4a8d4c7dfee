// The `breakroom` executable: the game, its headless host and the developer tools.
//
// Exit codes: 0 success, 1 a failure (a file that cannot be read or written, a run that found
// no result), 2 a usage error (an unknown option or name, a value out of range).

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <string>

#include "app/Commands.h"

namespace {

using breakroom::app::CommonOptions;

constexpr int kUsageError = 2;

std::string NotEmpty(const std::string& value) {
    return value.empty() ? "an empty path names no folder" : std::string();
}

// A whole number that fits 64 bits unsigned, written as digits only: "-1" is refused rather
// than wrapped round to the largest seed.
std::string SeedCheck(const std::string& value) {
    std::uint64_t seed = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size())
        return "the seed is a whole number from 0 to 18446744073709551615, got '" + value + "'";
    return {};
}

// The options every command takes. They are added to the program and to each of its
// commands, so that they may be given before or after the command and every command's help
// shows them.
void AddCommonOptions(CLI::App& app, CommonOptions& common) {
    app.add_option("--data-dir", common.dataDir,
                   "Persistent-data folder (default: $BREAKROOM_DATA_DIR, "
                   "else $XDG_DATA_HOME/breakroom, else ~/.local/share/breakroom; a headless "
                   "play without it uses a fresh temporary folder)")
        ->check(NotEmpty)
        ->group("Options of every command");
    app.add_option("--content-dir", common.contentDir,
                   "Content folder (default: next to the executable, "
                   "else the source tree's content/)")
        ->check(NotEmpty)
        ->group("Options of every command");
    app.add_option("--seed", common.seed, "Random seed of the world")
        ->check(SeedCheck)
        ->capture_default_str()
        ->group("Options of every command");
    app.add_flag("-v,--verbose", common.verbose, "Also print the log's info lines")
        ->group("Options of every command");
    app.add_option("--ads", common.ads,
                   "The advert network: off (none), test (the stand-in: ads load and show), "
                   "fail (every show fails) or nofill (nothing ever loads)")
        ->check(CLI::IsMember({"off", "test", "fail", "nofill"}))
        ->capture_default_str()
        ->group("Options of every command");
    app.add_flag("--offline", common.offline,
                 "The device counts as having no internet (no adverts load)")
        ->group("Options of every command");
}

void AddCommonOptionsToCommands(CLI::App& app, CommonOptions& common) {
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
        AddCommonOptions(*sub, common);
        AddCommonOptionsToCommands(*sub, common);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace breakroom::app;
    CLI::App app{"Breakroom: an office full of minigames", "breakroom"};
    app.set_version_flag("--version", std::string("breakroom ") + BREAKROOM_VERSION);
    // Every command's help shows the defaults of its options.
    app.option_defaults()->always_capture_default();
    CommonOptions common;
    CommandResult result;

    AddPlayCommand(app, common, result);
    AddSaveCommand(app, common, result);
    AddScreenshotCommand(app, common, result);
    AddContentCommand(app, common, result);
    AddL10nCommand(app, common, result);
    AddAnalyticsCommand(app, common, result);
    AddCommonOptions(app, common);
    AddCommonOptionsToCommands(app, common);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and --version exit 0; every mistake on the command line exits 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : kUsageError;
    }
    if (argc == 1) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    }
    return result.code;
}

// The `breakroom` executable: the game, its headless host and the developer tools.

#include <CLI/CLI.hpp>

#include "app/Commands.h"

int main(int argc, char** argv) {
    using namespace breakroom::app;
    CLI::App app{"Breakroom: an office full of minigames", "breakroom"};
    CommonOptions common;
    CommandResult result;
    app.add_option("--data-dir", common.dataDir,
                   "Persistent-data folder (default: $BREAKROOM_DATA_DIR, "
                   "else $XDG_DATA_HOME/breakroom, else ~/.local/share/breakroom)");
    app.add_option("--content-dir", common.contentDir,
                   "Content folder (default: next to the executable, "
                   "else the source tree's content/)");
    app.add_option("--seed", common.seed, "Random seed of the world");
    // Options given after a subcommand apply to it too.
    app.fallthrough();

    AddHeadlessOptions(app, common, result);
    AddPlayCommand(app, common, result);
    AddSaveCommand(app, common, result);
    AddScreenshotCommand(app, common, result);
    AddContentCommand(app, common, result);
    AddAnalyticsCommand(app, common, result);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (argc == 1) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    }
    return result.code;
}

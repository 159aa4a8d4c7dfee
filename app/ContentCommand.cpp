// `breakroom content check`: validates every content file and prints every error, so that a
// bad file is found before a player loads it.

#include <cstdio>

#include "app/Commands.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentRoundTrip.h"
#include "platform/content/DemoKinds.h"

namespace breakroom::app {

using namespace platform;

void RegisterContentKinds(engine::World& world) {
    // The demo kinds hold the first content until the game's own kinds describe themselves;
    // the game registers its kinds after these (a kind registered again replaces the first).
    content::demo::RegisterDemoKinds(world);
}

int RunContentCheck(const std::string& contentDir, bool roundTrip) {
    std::string error;
    auto folder =
        content::FindContentFolder(content::DefaultContentFolderSearch(contentDir), error);
    if (!folder) {
        std::fprintf(stderr, "breakroom content check: %s\n", error.c_str());
        return 1;
    }
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    RegisterContentKinds(world);
    content::ContentLibrary library(world);
    content::ContentReport report;
    library.LoadFolder(*folder, report);
    if (roundTrip) {
        library.Install();
        content::CheckRoundTrip(world, library, report);
    }
    for (const auto& e : report.Errors())
        std::fprintf(stderr, "%s\n", e.ToString().c_str());
    const std::size_t files = library.AcceptedCount() + library.RefusedCount();
    if (report.Empty()) {
        std::printf("content check: %zu files in %s, no errors\n", files, folder->c_str());
        return 0;
    }
    std::printf("content check: %zu of %zu files in %s refused, %zu errors\n",
                library.RefusedCount(), files, folder->c_str(), report.ErrorCount());
    return 1;
}

void AddContentCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* content = app.add_subcommand("content", "Tools for content files");
    content->require_subcommand(1);
    auto* check = content->add_subcommand(
        "check", "Validate every content file, print every error, exit 1 when any is bad");
    static bool roundTrip = false;
    check->add_flag("--round-trip", roundTrip,
                    "Also write each file back from what was loaded and report any file that "
                    "does not come back the same");
    check->callback(
        [&common, &result] { result.code = RunContentCheck(common.contentDir, roundTrip); });
}

}  // namespace breakroom::app

#include <cstdio>

#include "app/Commands.h"
#include "app/Headless.h"

namespace breakroom::app {

void AddPlayCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* play = app.add_subcommand("play", "Play the game");
    static bool headless = false;
    static HeadlessRun run{.label = "play"};
    play->add_flag("--headless", headless, "Run without a window");
    play->add_option("--frames", run.frames, "Frames to run headless")->check(CLI::PositiveNumber);
    play->callback([&common, &result] {
        if (!headless) {
            std::puts(
                "breakroom: the window host is not built yet; running the headless demo instead.");
        }
        result.code = RunHeadless(common, run);
    });
}

}  // namespace breakroom::app

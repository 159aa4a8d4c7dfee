#include <cstdio>
#include <regex>

#include "app/Commands.h"
#include "app/DemoScene.h"
#include "app/Headless.h"
#include "app/WindowPlay.h"

namespace breakroom::app {

void AddPlayCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* play =
        app.add_subcommand("play", "Play the game (in a window; headless with --headless)");
    static bool headless = false;
    static HeadlessRun run{.label = "play"};
    play->add_flag("--headless", headless, "Run without a window");
    auto* framesOption =
        play->add_option("--frames", run.frames,
                         "Frames to run (headless: default 600; window: until closed)")
            ->check(CLI::PositiveNumber);
    play->callback([&common, &result, framesOption] {
        if (!headless) {
            bool noDisplay = false;
            int maxFrames = framesOption->count() ? run.frames : 0;
            result.code = RunWindow(common, {}, maxFrames, noDisplay);
            if (!noDisplay)
                return;
            std::puts("breakroom: no display here; running the headless demo instead.");
        }
        result.code = RunHeadless(common, run);
    });
}

void AddScreenshotCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* shot =
        app.add_subcommand("screenshot", "Render a scene offscreen after some frames into a PNG");
    static std::string scene = std::string(kDemoSceneName), out, size = "1280x720";
    static int frames = 60;
    shot->add_option("--scene", scene, "Scene to load");
    shot->add_option("--frames", frames, "Frames to run before the picture")
        ->check(CLI::NonNegativeNumber);
    shot->add_option("--out", out, "The PNG to write")->required();
    shot->add_option("--size", size, "Width x height in pixels")->check([](const std::string& s) {
        return std::regex_match(s, std::regex(R"(\d{1,5}x\d{1,5})"))
                   ? std::string()
                   : "expected WxH, e.g. 1280x720";
    });
    shot->callback([&common, &result] {
        int w = std::stoi(size.substr(0, size.find('x')));
        int h = std::stoi(size.substr(size.find('x') + 1));
        if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
            std::fprintf(stderr,
                         "breakroom screenshot: size %s is out of range (1..8192 each way)\n",
                         size.c_str());
            result.code = 2;
            return;
        }
        result.code = RunScreenshot(common, scene, frames, out, w, h);
    });
}

}  // namespace breakroom::app

/*
 * Defines the play and screenshot commands and the checks on their options. Parsing fills static
 * variables and runs the validators, and only then does a command's callback combine the values
 * and choose what to run. The play callback picks one of four ways in a fixed order: a whole game
 * by bots, a window, one bot match, or a plain headless run. Each way leaves its exit code in the
 * shared result, with 2 for options that do not fit together or a size out of range.
 */
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/BotMatch.h"
#include "app/Commands.h"
#include "app/DemoScene.h"
#include "app/Headless.h"
#include "app/WindowPlay.h"

namespace breakroom::app {

namespace {

// `--bot skill=X`: X a number from 0 to 1. An empty string when it is one, else what is wrong.
std::string ParseBotSetting(const std::string& setting, float& skill) {
    // Accepts digits with an optional point, such as 0.7, .7 or 1, but no sign, no exponent and no
    // bare point at the end. The range is tested separately, so 1.5 passes the form and is refused
    // below.
    static const std::regex form(R"(skill=([0-9]*\.?[0-9]+))");
    std::smatch m;
    if (!std::regex_match(setting, m, form))
        return "expected skill=X with X a number from 0 to 1 (e.g. skill=0.7), got '" + setting +
               "'";
    const float value = std::strtof(m[1].str().c_str(), nullptr);
    if (!(value >= 0 && value <= 1))
        return "the skill must be from 0 to 1, got " + m[1].str();
    // Written only on success, so after an error the caller's value is unchanged.
    skill = value;
    return {};
}

}  // namespace

// The returned check gives an empty string for a good value and the error message otherwise. It
// holds its own copies of least and what, since it is used long after this call has ended.
CLI::Validator WholeNumberFrom(int least, const std::string& what) {
    return CLI::Validator(
        [least, what](const std::string& value) -> std::string {
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The conversion stops at the first character that is not part of the number, so the
            // end is compared as well: "12abc" reads 12 and is still refused. A number too large
            // for an int is reported through ec.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
                n < least) {
                return what + " must be a whole number of " + std::to_string(least) +
                       " or more, got '" + value + "'";
            }
            return {};
        },
        "");
}

namespace {

// "WxH" in pixels, each from 1 to 8192.
CLI::Validator SizeForm() {
    return CLI::Validator(
        [](const std::string& s) {
            // Checks the form only; 0x0 passes here and SizeInRange refuses it. At most five
            // digits each way keeps the later conversion well inside an int.
            return std::regex_match(s, std::regex(R"(\d{1,5}x\d{1,5})"))
                       ? std::string()
                       : "expected WxH, e.g. 1280x720";
        },
        "WxH");
}

// Expects a text that SizeForm has accepted, since std::stoi throws on one without digits.
// 1280x720 splits at the x into 1280 and 720. Both outputs are written even when the answer is
// false.
bool SizeInRange(const char* command, const std::string& size, int& w, int& h) {
    w = std::stoi(size.substr(0, size.find('x')));
    h = std::stoi(size.substr(size.find('x') + 1));
    if (w > 0 && h > 0 && w <= 8192 && h <= 8192)
        return true;
    std::fprintf(stderr, "breakroom %s: size %s is out of range (1..8192 each way)\n", command,
                 size.c_str());
    return false;
}

}  // namespace

// The option variables are static because the parser writes to them, and the callback reads them,
// after this function has returned.
void AddPlayCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* play = app.add_subcommand(
        "play", "Play the game (in a window; headless with --headless), or one scene or minigame");
    static bool headless = false;
    static HeadlessRun run{.label = "play"};
    static std::string name, bot, windowSize = "540x960";
    static int levels = 0;
    play->add_option("name", name,
                     "Scene or minigame to play, any case (e.g. dodgeball); default: the menu");
    play->add_flag("--headless", headless, "Run without a window");
    auto* sizeOption =
        play->add_option("--size", windowSize, "The window's size in pixels (default 540x960)")
            ->check(SizeForm());
    auto* framesOption =
        play->add_option("--frames", run.frames,
                         "Frames to run (headless: default 600, with --bot at most 36000 "
                         "(ten simulated minutes); window: until closed)")
            ->check(WholeNumberFrom(1, "the number of frames"));
    auto* botOption =
        play->add_option("--bot", bot,
                         "Let the minigame's bot play (dodgeball, paper toss, bomb, staple stack): "
                         "skill=X, X from 0 to 1. Headless, it plays one whole round and prints "
                         "the result")
            ->check([](const std::string& setting) {
                // Only the message matters here, so the parsed value is dropped; the callback
                // parses the setting again to keep it.
                float skill = 0;
                return ParseBotSetting(setting, skill);
            });
    auto* levelsOption =
        play->add_option("--levels", levels,
                         "With --headless: play N levels of the whole game from the menu, each "
                         "minigame played by its bot (skill from --bot, default 0.7)")
            ->check(WholeNumberFrom(1, "the number of levels"))
            ->default_str("");
    play->callback([&common, &result, framesOption, botOption, levelsOption, sizeOption] {
        // Below zero means that no bot was asked for. Zero is a valid skill, so the tests further
        // down compare with >= 0.
        float skill = -1;
        if (botOption->count())
            ParseBotSetting(bot, skill);  // checked by the option
        // Decided first, because a whole game chooses its own scenes and bots. The checks count
        // whether an option was given, since run.frames holds 600 even when --frames was not.
        if (levelsOption->count()) {
            if (!headless || !name.empty() || framesOption->count()) {
                std::fprintf(stderr,
                             "breakroom play: --levels plays the whole game headless "
                             "from the menu: give it with --headless, without a name "
                             "or --frames\n");
                result.code = 2;
                return;
            }
            AutoplaySettings settings;
            settings.levels = levels;
            // Without --bot the settings keep their own default skill.
            if (skill >= 0)
                settings.skill = skill;
            result.code = RunAutoplay(common, settings);
            return;
        }
        // Asks whether --size was given, since windowSize always holds a value.
        if (sizeOption->count() && headless) {
            std::fprintf(stderr,
                         "breakroom play: --size is the window's; a headless play has none\n");
            result.code = 2;
            return;
        }
        if (!headless) {
            int w = 0, h = 0;
            if (!SizeInRange("play", windowSize, w, h)) {
                result.code = 2;
                return;
            }
            bool noDisplay = false;
            // The default of 600 is meant for headless runs, so a window gets a limit only when
            // --frames was given; otherwise it gets 0 and runs until closed.
            int maxFrames = framesOption->count() ? run.frames : 0;
            result.code = RunWindow(common, name, maxFrames, noDisplay, skill, w, h);
            // With a display, the window's exit code is final. Without one, the run goes on below
            // and a headless play replaces that code.
            if (!noDisplay)
                return;
            std::puts("breakroom: no display here; running headless instead.");
        }
        // Reached with --headless or when there was no display. A bot match without a name plays
        // Dodgeball, and without --frames it takes the match's own limit rather than the 600 of a
        // plain run.
        if (skill >= 0) {
            result.code =
                RunBotMatch(common, name.empty() ? "Dodgeball" : name, skill,
                            framesOption->count() ? run.frames : BotMatch::kDefaultMaxFrames);
            return;
        }
        // An empty name is passed on as it is; RunHeadless then chooses the menu or the demo
        // scene.
        run.scene = name;
        result.code = RunHeadless(common, run);
    });
}

// Only gathers and checks the options; RunScreenshot does the drawing. The scene defaults to the
// demo, while --out has no default and must be given.
void AddScreenshotCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* shot =
        app.add_subcommand("screenshot", "Render a scene offscreen after some frames into a PNG");
    static std::string scene = std::string(kDemoSceneName), out, size = "1280x720";
    static int frames = 60;
    static std::vector<std::string> events;
    static std::string window;
    shot->add_option("--scene", scene,
                     "Scene or minigame to draw, any case (e.g. menu, dodgeball, paper-toss: a "
                     "minigame's scene with its level)");
    // Zero is allowed here, unlike in play, so a picture can be asked for with no frames run
    // first.
    shot->add_option("--frames", frames, "Frames to run before the picture")
        ->check(WholeNumberFrom(0, "the number of frames"));
    shot->add_option("--out", out, "The PNG to write")->required();
    shot->add_option("--event", events,
                     "A named event dispatched after the frames, 40 frames before the picture "
                     "(e.g. --event 'Level Won' for the end screen); may be repeated");
    shot->add_option("--window", window,
                     "A window opened by its class name after the frames, 40 frames before the "
                     "picture, with the menu's popups counted as seen (e.g. --scene Menu "
                     "--window WindowShop for the shop)");
    shot->add_option("--size", size, "Width x height in pixels")->check(SizeForm());
    // Only the two references need capturing, as the static option variables are reachable without
    // it.
    shot->callback([&common, &result] {
        int w = 0, h = 0;
        // The size is settled before any work starts, so a bad one ends the command with code 2
        // and no picture.
        if (!SizeInRange("screenshot", size, w, h)) {
            result.code = 2;
            return;
        }
        result.code = RunScreenshot(common, scene, frames, out, w, h, events, window);
    });
}

}  // namespace breakroom::app

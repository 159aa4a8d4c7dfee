// `breakroom content check`: validates every content file and prints every error, so that a
// bad file is found before a player loads it.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "app/Commands.h"
#include "app/demo/DemoKinds.h"
#include "game/economy/ContentKinds.h"
#include "game/economy/salary/ContentKinds.h"
#include "game/economy/upgrades/ContentKinds.h"
#include "game/flow/ContentKinds.h"
#include "game/localization/ContentKinds.h"
#include "game/minigames/bomb/ContentKinds.h"
#include "game/minigames/dodgeball/ContentKinds.h"
#include "game/minigames/gadgets/ContentKinds.h"
#include "game/minigames/papertoss/ContentKinds.h"
#include "game/minigames/scoreboard/ContentKinds.h"
#include "game/minigames/staplestack/ContentKinds.h"
#include "game/scripting/ContentKinds.h"
#include "game/scripting/presentation/ContentKinds.h"
#include "game/services/ads/ContentKinds.h"
#include "game/services/ads/offers/ContentKinds.h"
#include "game/services/analytics/ContentKinds.h"
#include "game/services/feedback/ContentKinds.h"
#include "game/ui/ContentKinds.h"
#include "game/ui/leaderboard/ContentKinds.h"
#include "game/ui/screens/ContentKinds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipFolder.h"
#include "platform/audio/ContentKinds.h"
#include "platform/camera/ContentKinds.h"
#include "platform/character/ContentKinds.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentRoundTrip.h"
#include "platform/content/JsonFile.h"
#include "platform/effects/ContentKinds.h"
#include "platform/particles/ContentKinds.h"
#include "platform/physics2d/ContentKinds.h"
#include "platform/physics3d/ContentKinds.h"
#include "platform/render/ContentKinds.h"
#include "platform/serial/FileIO.h"
#include "platform/tween/ContentKinds.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentKinds.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UIContent.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::app {

using namespace platform;

// The registry filled here is the one LoadContentMedia and the content library then work with, so
// RunContentCheck calls this first, on a fresh world. A module's kinds can be named in content
// files only once its Register function is in this list.
void RegisterContentKinds(engine::World& world) {
    // The demo kinds first: the game registers its kinds after these (a kind registered again
    // replaces the first).
    demo::RegisterDemoKinds(world);
    // Platform modules come before the game's. Since a later registration of the same kind
    // replaces the earlier one, a game kind wins over a platform kind it shares a name with;
    // moving a game line up could reverse that.
    vscript::RegisterVscriptContentKinds(world);
    ui::RegisterUiContentKinds(world);
    render::RegisterRenderContentKinds(world);
    camera::RegisterCameraContentKinds(world);
    physics3d::RegisterPhysics3DContentKinds(world);
    physics2d::RegisterPhysics2DContentKinds(world);
    character::RegisterCharacterContentKinds(world);
    effects::RegisterEffectsContentKinds(world);
    particles::RegisterParticlesContentKinds(world);
    audio::RegisterAudioContentKinds(world);
    tween::RegisterTweenContentKinds(world);
    game::RegisterFlowContentKinds(world);
    game::RegisterEconomyContentKinds(world);
    game::RegisterUpgradesContentKinds(world);
    game::RegisterScriptingContentKinds(world);
    game::RegisterPresentationContentKinds(world);
    game::RegisterFeedbackContentKinds(world);
    game::RegisterUiContentKinds(world);
    game::RegisterLeaderboardContentKinds(world);
    game::RegisterScreensContentKinds(world);
    game::RegisterDodgeballContentKinds(world);
    game::RegisterGadgetsContentKinds(world);
    game::RegisterPaperTossContentKinds(world);
    game::RegisterLocalizationContentKinds(world);
    game::RegisterBombContentKinds(world);
    game::RegisterScoreBoardContentKinds(world);
    game::RegisterStapleStackContentKinds(world);
    game::RegisterAnalyticsContentKinds(world);
    game::RegisterSalaryContentKinds(world);
    game::RegisterAdsContentKinds(world);
    game::RegisterAdOffersContentKinds(world);
}

// Works in two steps whose order matters: the resources are loaded first, then the registry is
// told to check names against them. Content files have to be read after both, or their picture,
// font and clip names would have nothing to be checked against.
void LoadContentMedia(engine::World& world, const std::filesystem::path& folder) {
    ui::UIContent::Load(world, folder);
    // The audio folder is optional: is_directory is false for a missing path, so a content folder
    // without one loads no clips and reports nothing here.
    if (std::filesystem::is_directory(folder / "audio"))
        audio::LoadClipFolder(world.resources, world.log, folder / "audio");
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.CheckResourceNames<ui::Sprite>();
    kinds.CheckResourceNames<ui::Font>();
    kinds.CheckResourceNames<audio::AudioClip>();
}

// Gives one warning per text component, so an object with two of them appears twice. It reads only
// the parsed documents and makes no objects in a world.
std::vector<std::string> FindUndrawnText(const content::ContentLibrary& library) {
    std::vector<std::string> warnings;
    for (const auto& doc : library.Documents()) {
        for (std::size_t i = 0; i < doc->objects.size(); ++i) {
            const content::DocObject& object = doc->objects[i];
            // An object with interface data can draw its text. An instance is passed over too,
            // whatever components it lists.
            if (object.ui || object.IsInstance())
                continue;
            for (const content::DocComponent& c : object.components) {
                // The kind pointer can be null, so it is tested before IsA is called through it. A
                // component without a kind gets no warning here.
                if (!c.kind || !c.kind->IsA<ui::TextGraphic>())
                    continue;
                warnings.push_back(fmt::format(
                    "{}: {}/components/{}: a {} on \"{}\" is drawn by no renderer: text is drawn "
                    "only on an interface object (one with a \"rect\", under a canvas or a "
                    "world-anchored root)",
                    doc->file, doc->PointerOf(static_cast<int>(i)), c.jsonIndex, c.kind->name,
                    doc->NameOf(static_cast<int>(i))));
            }
        }
    }
    return warnings;
}

// For each object the walk goes up the parents to find the button it belongs to, and only then are
// the object's own texts looked at. Texts with no button above them are ignored.
std::vector<std::string> FindUncentredButtonLabels(const content::ContentLibrary& library) {
    std::vector<std::string> warnings;
    for (const auto& doc : library.Documents()) {
        // The index must be zero or more: it is cast to an unsigned type, and -1 would turn into a
        // huge index into the object list.
        const auto isButton = [&](int i) {
            for (const content::DocComponent& c :
                 doc->objects[static_cast<std::size_t>(i)].components) {
                if (c.kind && c.kind->IsA<ui::Button>())
                    return true;
            }
            return false;
        };
        for (std::size_t i = 0; i < doc->objects.size(); ++i) {
            // The nearest button at or above the object.
            int button = static_cast<int>(i);
            // The walk starts at the object itself, so a Text beside a Button on one object counts
            // as its label. With a button at index 4 and its label at index 5, button goes from 5
            // to 4 and stops. A root's negative parent ends the loop, and the sign is tested first
            // so that isButton never sees it.
            while (button >= 0 && !isButton(button))
                button = doc->objects[static_cast<std::size_t>(button)].parent;
            if (button < 0)
                continue;
            for (const content::DocComponent& c : doc->objects[i].components) {
                if (!c.kind || !c.kind->IsA<ui::Text>())
                    continue;
                // The alignment is taken from the JSON as written, not from a loaded component, so
                // a label that leaves the field out gets a warning whatever its default is. The
                // key is looked up only after contains has found it.
                const content::Json* alignment =
                    c.fields && c.fields->is_object() && c.fields->contains("alignment")
                        ? &(*c.fields)["alignment"]
                        : nullptr;
                // Only this exact string passes; another alignment, different capitals or a value
                // that is not a string leads to the warning.
                if (alignment && alignment->is_string() && *alignment == "MiddleCenter")
                    continue;
                warnings.push_back(fmt::format(
                    "{}: {}/components/{}: the label \"{}\" of the button \"{}\" is not centred "
                    "(a button's label is centred: \"alignment\": \"MiddleCenter\")",
                    doc->file, doc->PointerOf(static_cast<int>(i)), c.jsonIndex,
                    doc->NameOf(static_cast<int>(i)), doc->NameOf(button)));
            }
        }
    }
    return warnings;
}

// All problems from media, content files and the round trip are gathered in one report and printed
// at the end, so one bad file does not hide the others. Only a missing content folder ends the
// check early.
int RunContentCheck(const std::string& contentDir, bool roundTrip) {
    auto folder = content::FindContentFolder(content::DefaultContentFolderSearch(contentDir));
    if (!folder) {
        std::fprintf(stderr, "breakroom content check: %s\n", folder.ErrorMessage().c_str());
        return 1;
    }
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    RegisterContentKinds(world);
    // The capture is set up before the media are loaded because LoadContentMedia returns nothing:
    // its failures are known only from the log lines.
    engine::LogCapture mediaLog(world.log);
    LoadContentMedia(world, *folder);
    content::ContentReport report;
    // A picture, font or clip that cannot be read is an error of the content too.
    for (const auto& line : mediaLog.Lines()) {
        // Only lines of level Error count; warnings and info lines from the loading are dropped
        // and do not affect the exit code.
        if (line.level == engine::LogLevel::Error)
            report.Add({.file = folder->string(), .message = line.message});
    }
    content::ContentLibrary library(world);
    library.LoadFolder(*folder, report);
    // The round trip needs the library installed in the world first. It also runs when loading has
    // already found errors, and adds its own to the same report.
    if (roundTrip) {
        library.Install();
        content::CheckRoundTrip(world, library, report);
    }
    for (const auto& e : report.Errors())
        std::fprintf(stderr, "%s\n", e.ToString().c_str());
    for (const auto& w : FindUndrawnText(library))
        std::fprintf(stderr, "warning: %s\n", w.c_str());
    for (const auto& w : FindUncentredButtonLabels(library))
        std::fprintf(stderr, "warning: %s\n", w.c_str());
    const std::size_t files = library.AcceptedCount() + library.RefusedCount();
    // The report decides the exit code, not the number of refused files. With 40 good files and
    // one unreadable picture the last line says 0 of 40 files refused, 1 errors, and the code is
    // 1.
    if (report.Empty()) {
        std::printf("content check: %zu files in %s, no errors\n", files, folder->c_str());
        return 0;
    }
    std::printf("content check: %zu of %zu files in %s refused, %zu errors\n",
                library.RefusedCount(), files, folder->c_str(), report.ErrorCount());
    return 1;
}

// Each file is parsed, laid out again in memory and compared with its text on disk. A file that
// fails is noted in the report and the loop goes on to the next one.
int RunContentFormat(const std::string& contentDir, bool checkOnly) {
    auto folder = content::FindContentFolder(content::DefaultContentFolderSearch(contentDir));
    if (!folder) {
        std::fprintf(stderr, "breakroom content format: %s\n", folder.ErrorMessage().c_str());
        return 1;
    }
    // The paths are collected before any file is rewritten, so the directory is not being walked
    // while its files are replaced.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder)) {
        // The extension is compared exactly: a file ending in .JSON is not picked up.
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the output come in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    content::ContentReport report;
    std::size_t changed = 0;
    for (const auto& path : files) {
        // Messages name the file relative to the content folder, with forward slashes on every
        // platform.
        const std::string name = path.lexically_relative(*folder).generic_string();
        auto bytes = serial::ReadWholeFile(path);
        if (!bytes) {
            report.Add({.file = name, .message = bytes.GetError().message});
            continue;
        }
        const std::string text(bytes->begin(), bytes->end());
        auto document = content::ParseJson(text, name, report);
        if (!document)
            continue;  // a file that is not JSON is left as it is
        const std::string canonical = content::ContentText(*document);
        // The comparison is byte for byte, so a single differing space or line ending counts as a
        // change. A file already in the layout is not written at all and keeps its modification
        // time.
        if (canonical == text)
            continue;
        ++changed;
        if (checkOnly) {
            std::printf("%s: not in canonical layout\n", name.c_str());
            continue;
        }
        // The writer takes bytes, so the string is passed as a view of its own memory; canonical
        // has to stay alive and unchanged during the call.
        auto written = serial::WriteFileAtomically(
            path, {reinterpret_cast<const std::uint8_t*>(canonical.data()), canonical.size()});
        if (!written)
            report.Add({.file = name, .message = written.GetError().message});
        else
            std::printf("%s: rewritten\n", name.c_str());
    }
    for (const auto& e : report.Errors())
        std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::printf("content format: %zu of %zu files %s\n", changed, files.size(),
                checkOnly ? "not in canonical layout" : "rewritten");
    // Changed files fail the command only with checkOnly: with 3 files out of layout and no
    // errors, a plain run returns 0 and a check returns 1. Any error in the report gives 1 in both
    // modes.
    return report.Empty() && !(checkOnly && changed) ? 0 : 1;
}

// Only describes the commands to the parser; the work happens later in the callbacks, during
// parsing. They hold common and result by reference, so both must outlive the parse.
void AddContentCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* content = app.add_subcommand("content", "Tools for content files");
    // Exactly one subcommand has to follow, so `breakroom content` alone is a usage error.
    content->require_subcommand(1);
    auto* check = content->add_subcommand(
        "check", "Validate every content file, print every error, exit 1 when any is bad");
    // Static because the parser keeps a reference to the flag and writes it after this function
    // has returned; a plain local would be gone by then. The callback can use it without capturing
    // it for the same reason.
    static bool roundTrip = false;
    check->add_flag("--round-trip", roundTrip,
                    "Also write each file back from what was loaded and report any file that "
                    "does not come back the same");
    // The content folder is read from common when the callback runs, not here, where the command
    // line has not been parsed yet.
    check->callback(
        [&common, &result] { result.code = RunContentCheck(common.contentDir, roundTrip); });
    auto* format = content->add_subcommand(
        "format", "Rewrite every JSON file of the content folder in the canonical text layout");
    static bool formatCheck = false;
    format->add_flag("--check", formatCheck,
                     "Change nothing: list the files not in the layout, exit 1 when any is not");
    format->callback(
        [&common, &result] { result.code = RunContentFormat(common.contentDir, formatCheck); });
}

}  // namespace breakroom::app

// `breakroom content check`: validates every content file and prints every error, so that a
// bad file is found before a player loads it.

#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "game/economy/ContentKinds.h"
#include "game/flow/ContentKinds.h"
#include "game/minigames/dodgeball/ContentKinds.h"
#include "game/scripting/ContentKinds.h"
#include "game/services/feedback/ContentKinds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipFolder.h"
#include "platform/audio/ContentKinds.h"
#include "platform/camera/ContentKinds.h"
#include "platform/character/ContentKinds.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentRoundTrip.h"
#include "platform/content/DemoKinds.h"
#include "platform/content/TweenKinds.h"
#include "platform/effects/ContentKinds.h"
#include "platform/particles/ContentKinds.h"
#include "platform/physics3d/ContentKinds.h"
#include "platform/render/ContentKinds.h"
#include "platform/ui/ContentKinds.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIContent.h"

namespace breakroom::app {

using namespace platform;

void RegisterContentKinds(engine::World& world) {
    // The demo kinds hold the first content until the game's own kinds describe themselves;
    // the game registers its kinds after these (a kind registered again replaces the first).
    content::demo::RegisterDemoKinds(world);
    ui::RegisterUiContentKinds(world);
    render::RegisterRenderContentKinds(world);
    camera::RegisterCameraContentKinds(world);
    physics3d::RegisterPhysics3DContentKinds(world);
    character::RegisterCharacterContentKinds(world);
    effects::RegisterEffectsContentKinds(world);
    particles::RegisterParticlesContentKinds(world);
    audio::RegisterAudioContentKinds(world);
    tween::RegisterTweenContentKinds(world);
    game::RegisterFlowContentKinds(world);
    game::RegisterEconomyContentKinds(world);
    game::RegisterScriptingContentKinds(world);
    game::RegisterFeedbackContentKinds(world);
    game::RegisterDodgeballContentKinds(world);
}

void LoadContentMedia(engine::World& world, const std::filesystem::path& folder) {
    ui::UIContent::Load(world, folder);
    if (std::filesystem::is_directory(folder / "audio"))
        audio::LoadClipFolder(world.resources, world.log, folder / "audio");
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.CheckResourceNames<ui::Sprite>();
    kinds.CheckResourceNames<ui::Font>();
    kinds.CheckResourceNames<audio::AudioClip>();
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
    engine::LogCapture mediaLog(world.log);
    LoadContentMedia(world, *folder);
    content::ContentReport report;
    // A picture, font or clip that cannot be read is an error of the content too.
    for (const auto& line : mediaLog.Lines()) {
        if (line.level == engine::LogLevel::Error)
            report.Add({.file = folder->string(), .message = line.message});
    }
    content::ContentLibrary library(world);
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

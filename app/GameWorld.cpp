#include "app/GameWorld.h"

#include "app/DemoScene.h"
#include "game/economy/CurrencyActions.h"
#include "game/minigames/dodgeball/DodgeballKinds.h"
#include "game/scripting/ScriptingKinds.h"
#include "game/services/feedback/FeedbackKinds.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Settings.h"
#include "platform/vscript/KindRegistry.h"

namespace breakroom::app {

using namespace platform;

GameWorld MakeGameWorld(const CommonOptions& common, std::string& error) {
    GameWorld g;
    g.world = std::make_unique<engine::World>(engine::WorldDesc{.seed = common.seed});
    engine::World& world = *g.world;
    auto dir = store::DataDirectory::Open(common.dataDir, world.log);
    if (!dir) {
        error = "no usable persistent-data folder (see the error above)";
        g.world.reset();
        return g;
    }
    g.dataDir = dir->Path().string();
    world.EmplaceService<store::Settings>(dir->Path());

    auto& kinds = vscript::KindRegistry::Of(world);
    game::RegisterScriptingKinds(kinds);
    game::RegisterFeedbackKinds(kinds);
    game::RegisterEconomyKinds(kinds);
    game::RegisterDodgeballKinds(kinds);

    // The content: its kinds, then its pictures, fonts and sounds, then its files. A refused
    // file is logged and play goes on without it.
    RegisterContentKinds(world);
    std::string folderError;
    if (auto folder = content::FindContentFolder(
            content::DefaultContentFolderSearch(common.contentDir), folderError)) {
        g.contentDir = folder->string();
        LoadContentMedia(world, *folder);
        content::LoadContent(world, *folder);
    } else {
        world.log.Error("No content: {}", folderError);
    }
    RegisterDemoScene(world);
    return g;
}

}  // namespace breakroom::app

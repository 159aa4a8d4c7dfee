#include "app/GameWorld.h"

#include <algorithm>

#include "app/DemoScene.h"
#include "game/economy/CurrencyActions.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationTable.h"
#include "game/minigames/dodgeball/DodgeballKinds.h"
#include "game/scripting/ScriptingKinds.h"
#include "game/services/feedback/FeedbackKinds.h"
#include "game/ui/leaderboard/ReorderableLeaderBoardItem.h"
#include "platform/ads/Ads.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioService.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/haptics/HapticsService.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/vscript/GlobalVariables.h"
#include "platform/vscript/KindRegistry.h"

namespace breakroom::app {

using namespace platform;

namespace {

// The global variables the game keeps across restarts, in the stored settings under
// "Global/<name>": numbers as floats, text as text. Read back before the content loads.
void KeepGlobalsSaved(engine::World& world, std::initializer_list<std::string_view> names) {
    auto& globals = vscript::GlobalVariables::Of(world);
    auto& settings = store::Settings::Of(world);
    std::vector<std::string> kept(names.begin(), names.end());
    for (const std::string& name : kept) {
        const std::string key = kSavedGlobalPrefix + name;
        if (!settings.HasKey(key))
            continue;
        std::string text = settings.GetString(key, "\x01");
        if (text != "\x01") {
            globals.Set(name, vscript::Value(text));
        } else {
            globals.Set(name, vscript::Value(settings.GetFloat(key)));
        }
    }
    globals.changed.Add([&world, kept](std::string_view name) {
        if (std::find(kept.begin(), kept.end(), name) == kept.end())
            return;
        auto& store = store::Settings::Of(world);
        const vscript::Value& v = vscript::GlobalVariables::Of(world).Get(name);
        const std::string key = kSavedGlobalPrefix + std::string(name);
        if (const float* n = v.number()) {
            store.SetFloat(key, *n);
        } else {
            store.SetString(key, v.ToText());
        }
    });
}

}  // namespace

engine::Result<GameWorld> MakeGameWorld(const CommonOptions& common) {
    GameWorld g;
    g.world = std::make_unique<engine::World>(engine::WorldDesc{.seed = common.seed});
    g.world->log.SetConsole(true, common.verbose);
    engine::World& world = *g.world;
    auto dir = store::DataDirectory::Open(common.dataDir, world.log);
    if (!dir)
        return engine::Error{"no usable persistent-data folder (see the error above)"};
    g.dataDir = dir->Path().string();
    world.EmplaceService<store::Settings>(dir->Path());
    // A new player's level counter is 0, not absent: content that shows it (the menu's
    // "Levels won") then shows 0 rather than nothing. A saved value replaces it below.
    vscript::GlobalVariables::Of(world).Set(game::LevelsManager::kCurrentLevelVariable,
                                            vscript::Value(0.0f));
    KeepGlobalsSaved(world, {game::LevelsManager::kCurrentLevelVariable,
                             game::ReorderableLeaderBoardItem::kRankVariable});
    // Sound and haptics are first used in the middle of play (a hit, a throw); made now, their
    // buffers are in place before the first frame.
    world.Service<audio::AudioService>();
    world.Service<haptics::HapticsService>();
    // Analytics events are kept beside the player's data, one JSON line each. The console
    // notice of each social-SDK send is for debugging a device build; here it would bury
    // what a command prints, so only failures reach the console.
    auto& analyticsServices = world.Service<analytics::Analytics>();
    analyticsServices.WriteToFolder(dir->Path());
    analyticsServices.SetNoticesShown(false);
    // The advert network: the stand-in unless --ads says otherwise; the command line has
    // checked the name.
    if (common.offline)
        world.application.internetReachability = engine::NetworkReachability::NotReachable;
    ads::Ads::Of(world).SetMode(ads::ParseAdsMode(common.ads).value_or(ads::AdsMode::Test));

    auto& kinds = vscript::KindRegistry::Of(world);
    game::RegisterScriptingKinds(kinds);
    game::RegisterFeedbackKinds(kinds);
    game::RegisterEconomyKinds(kinds);
    game::RegisterDodgeballKinds(kinds);

    // The content: its kinds, then its pictures, fonts and sounds, then its files. A refused
    // file is logged and play goes on without it.
    RegisterContentKinds(world);
    if (auto folder =
            content::FindContentFolder(content::DefaultContentFolderSearch(common.contentDir))) {
        g.contentDir = folder->string();
        LoadContentMedia(world, *folder);
        content::LoadContent(world, *folder);
        game::InstallLocalizationTable(world, *folder);
    } else {
        world.log.Error("No content: {}", folder.ErrorMessage());
    }
    RegisterDemoScene(world);
    RegisterMinigameBots(world);
    return g;
}

std::optional<engine::Vec2> MenuPlayButtonCentre(engine::World& world) {
    engine::SceneObject* canvas = world.FindObject("Canvas");
    engine::SceneObject* play = canvas ? canvas->Find("Play") : nullptr;
    engine::RectTransform* rect = play ? play->rectTransform() : nullptr;
    if (!rect || !play->GetComponent<ui::Button>())
        return std::nullopt;
    return pointer::ScreenCentreOf(world, *rect);
}

bool ClickMenuPlay(engine::World& world) {
    const std::optional<engine::Vec2> centre = MenuPlayButtonCentre(world);
    if (!centre) {
        world.log.Error("The scene '{}' has no Play button at \"{}\"",
                        world.scenes().activeSceneName(), kMenuPlayButtonPath);
        return false;
    }
    // Through the one path every press takes, as a person's tap would.
    pointer::FeedPointer(world, 0, pointer::PointerPhase::Down, *centre);
    pointer::FeedPointer(world, 0, pointer::PointerPhase::Up, *centre);
    return true;
}

}  // namespace breakroom::app

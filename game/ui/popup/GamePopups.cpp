/*
 * Builds the welcome and unlock popups and hands the ones not yet announced to the popup window.
 * Start calls ShowPending, at once or after a delay, and ShowPending records each announcement in
 * the settings under its own key, so a later call skips it. CountAllAsShown writes the same keys
 * without showing anything.
 */
#include "game/ui/popup/GamePopups.h"

#include "game/flow/MiniGamesData.h"
#include "game/foundation/Constants.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/popup/WindowPopup.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/engine/World.h"
#include "platform/store/Settings.h"

namespace breakroom::game {

namespace {
constexpr std::int32_t kTitleSize = 20;
constexpr std::int32_t kTextSize = 18;
constexpr platform::engine::Color kSlate{0.208f, 0.224f, 0.271f, 1};  // #353945

// The layout both popups share; a caller adjusts the returned data where its popup differs.
PopupData Message(const std::string& title, const std::string& text, platform::engine::Color band,
                  const char* sprite) {
    PopupData d(title, text);
    d.titleSettings.fontType = FontType::OdudaBold;
    d.titleSettings.fontSize = kTitleSize;
    // This replaces the settings as a whole, so the text has to be put in afterwards.
    d.bottomDescriptionSettings = PopupText::Settings::GetDefaultFontSize(kTextSize, kSlate);
    d.bottomDescriptionSettings.text = text;
    d.titleBackgroundColor = band;
    d.imageSettings.spriteName = sprite;
    d.imageSettings.imageWidth = 64;
    d.imageSettings.imageHeight = 64;
    d.button1Settings = PopupButton::Settings::DefaultOk();
    d.button1Settings.color = Constants::Colors::GreenButton;
    d.button1Settings.action = WindowPopup::CloseAction();
    return d;
}
}  // namespace

PopupData GamePopups::WelcomePopup() const {
    return Message(std::string(Localize(welcomeTitle)), std::string(Localize(welcomeText)),
                   Constants::Colors::BlueTitleBackground, "coin");
}

PopupData GamePopups::UnlockPopup(const std::string& minigame) const {
    const std::string text = LocalizeFormat(unlockText, {FormatArgument(minigame)});
    PopupData d = Message(std::string(Localize(unlockTitle)), text,
                          Constants::Colors::GreenTitleBackground, "play");
    // The play sign is white: tinted so it stands out on the light panel.
    d.imageSettings.imageColor = Constants::Colors::GreenButton;
    d.priority = 1;
    return d;
}

void GamePopups::Start() {
    if (announceDelay > 0)
        StartRoutine(AnnounceLater());
    else
        ShowPending();
}

platform::engine::Routine GamePopups::AnnounceLater() {
    co_await platform::engine::WaitSeconds{announceDelay};
    ShowPending();
}

// Marks each game in the catalogue, locked ones included, so a game unlocked later is not
// announced either.
void GamePopups::CountAllAsShown(platform::engine::World& world) {
    auto& settings = platform::store::Settings::Of(world);
    settings.SetInt(kWelcomeShownKey, 1);
    MiniGamesData* catalogue = MiniGamesData::Instance();
    if (std::vector<Data>* list = catalogue ? catalogue->dataList() : nullptr)
        for (const Data& game : *list)
            settings.SetInt(kAnnouncedPrefix + game.name, 1);
}

// Returns how many popups were asked for. Without a popup window it stops before any key is
// written, so the announcements stay pending for a later call.
int GamePopups::ShowPending() {
    auto* popup = dynamic_cast<WindowPopup*>(WindowManager::GetWindow("WindowPopup"));
    if (!popup) {
        world().log.Warning("GamePopups '{}': no popup window is registered", gameObject().Path());
        return 0;
    }
    auto& settings = platform::store::Settings::Of(world());
    int asked = 0;
    // Read before the key is written below, because the loop still needs to know whether this is
    // the first start.
    const bool firstStart = !settings.HasKey(kWelcomeShownKey);
    if (firstStart) {
        popup->Init(WelcomePopup(), false);
        settings.SetInt(kWelcomeShownKey, 1);
        ++asked;
    }
    MiniGamesData* catalogue = MiniGamesData::Instance();
    std::vector<Data>* list = catalogue ? catalogue->dataList() : nullptr;
    if (!list)
        return asked;
    int unlocks = 0;
    for (const Data& game : *list) {
        const std::string key = kAnnouncedPrefix + game.name;
        // A locked game gets no key here, so it can still be announced by a call made after it
        // unlocks.
        if (!game.Unlocked() || settings.HasKey(key))
            continue;
        // The key is written before the test below, so games skipped there stay silent on later
        // starts too. A game with unlockLevel 5 that is already unlocked on the first start is
        // only marked; if it unlocks later, it gets one popup.
        settings.SetInt(key, 1);
        // What the player starts with is not news.
        if (firstStart || game.unlockLevel <= 0)
            continue;
        popup->Init(UnlockPopup(game.name), false);
        ++asked;
        ++unlocks;
    }
    // Raised once after the loop, however many games are new: three unlocks give three popups and
    // one event.
    if (unlocks > 0)
        onMinigameUnlocked.Invoke();
    return asked;
}

}  // namespace breakroom::game

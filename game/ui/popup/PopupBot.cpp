#include "game/ui/popup/PopupBot.h"

#include "game/flow/MinigameBots.h"

#include "game/ui/popup/WindowPopup.h"
#include "platform/engine/World.h"

namespace breakroom::game {

PopupBot& PopupBot::Attach(platform::engine::World& world) {
    return platform::pointer::AttachBot<PopupBot>(world, "Popup Bot");
}

platform::ui::Button* PopupBot::ButtonToPress(WindowPopup& popup) {
    if (!popup.IsOpen() || !popup.currentPopupData())
        return nullptr;
    // What a player could press: a button under an advert's overlay is not, so the bot waits
    // for the advert to end instead of tapping the overlay.
    auto pressable = [&popup](platform::ui::Button* b) {
        return b && platform::pointer::CanPress(popup.world(), *b);
    };
    for (PopupButton& b : popup.buttons)
        if (pressable(b.button.Get()))
            return b.button.Get();
    platform::ui::Button* close = popup.closeButton.Get();
    return pressable(close) ? close : nullptr;
}

void PopupBot::Update() {
    if (ReleasePress())
        return;
    auto* popup = world().FindFirstObjectByType<WindowPopup>();
    platform::ui::Button* target = popup ? ButtonToPress(*popup) : nullptr;
    if (!target) {
        CancelReaction();
        return;
    }
    if (Reacted())
        Press(*target);
}

void RegisterPopupBot(MinigameBots& bots) {
    bots.AddScreenBot("popups", [](platform::engine::World& world, const BotSettings&) {
        PopupBot::Attach(world);
    });
}

}  // namespace breakroom::game

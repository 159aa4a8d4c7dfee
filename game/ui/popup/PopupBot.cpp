#include "game/ui/popup/PopupBot.h"

#include "game/flow/MinigameBots.h"

#include "game/ui/popup/WindowPopup.h"
#include "platform/engine/World.h"
#include "platform/pointer/PointerFeed.h"

namespace breakroom::game {

using platform::pointer::PointerPhase;

PopupBot& PopupBot::Attach(platform::engine::World& world) {
    if (PopupBot* bot = world.FindFirstObjectByType<PopupBot>(true))
        return *bot;
    return world.CreateObject("Popup Bot").AddComponent<PopupBot>();
}

platform::ui::Button* PopupBot::ButtonToPress(WindowPopup& popup) {
    if (!popup.IsOpen() || !popup.currentPopupData())
        return nullptr;
    auto pressable = [](platform::ui::Button* b) {
        if (!b || !b->isActiveAndEnabled() || !b->IsInteractable())
            return false;
        const platform::ui::GroupState g = platform::ui::CanvasGroup::Resolve(b->gameObject());
        return g.alpha > 0 && g.blocksRaycasts;
    };
    for (PopupButton& b : popup.buttons)
        if (pressable(b.button.Get()))
            return b.button.Get();
    platform::ui::Button* close = popup.closeButton.Get();
    return pressable(close) ? close : nullptr;
}

void PopupBot::Update() {
    if (_down) {
        // The tap's second half: the release over the button clicks it.
        platform::pointer::FeedPointer(world(), pointerId, PointerPhase::Up, _at);
        _down = false;
        ++_taps;
        return;
    }
    auto* popup = world().FindFirstObjectByType<WindowPopup>();
    platform::ui::Button* target = popup ? ButtonToPress(*popup) : nullptr;
    if (!target) {
        _timer = -1;
        return;
    }
    if (_timer < 0) {
        _timer = world().random.Range(reactionSeconds.x, reactionSeconds.y);
        return;
    }
    _timer -= world().time.unscaledDeltaTime();
    if (_timer > 0)
        return;
    _timer = -1;
    platform::engine::RectTransform* rect = target->gameObject().rectTransform();
    if (!rect)
        return;
    _at = platform::pointer::ScreenCentreOf(world(), *rect);
    platform::pointer::FeedPointer(world(), pointerId, PointerPhase::Down, _at);
    _down = true;
}

void RegisterPopupBot(MinigameBots& bots) {
    bots.AddScreenBot("popups", [](platform::engine::World& world, const BotSettings&) {
        PopupBot::Attach(world);
    });
}

}  // namespace breakroom::game

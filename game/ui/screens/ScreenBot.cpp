/*
 * Taps weighted buttons on behalf of a player, one decision per frame. Update first finishes a
 * press in progress, then gives way to an open popup, then gathers the pressable buttons and, once
 * the reaction time has passed, draws one.
 */
#include "game/ui/screens/ScreenBot.h"

#include "game/flow/MinigameBots.h"
#include "game/ui/popup/WindowPopup.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace breakroom::game {

ScreenBot& ScreenBot::Attach(platform::engine::World& world) {
    return platform::pointer::AttachBot<ScreenBot>(world, "Screen Bot");
}

void ScreenBot::Update() {
    if (ReleasePress())
        return;
    auto* popup = world().FindFirstObjectByType<WindowPopup>();
    if (popup && popup->IsOpen()) {
        CancelReaction();
        return;
    }
    _marks.clear();
    world().FindObjectsByType<ScreenBotButton>(false, _marks);
    _pressable.clear();
    float total = 0;
    for (ScreenBotButton* m : _marks) {
        auto* button = m->gameObject().GetComponent<platform::ui::Button>();
        if (button && m->weight > 0 && CanPress(world(), *button)) {
            _pressable.push_back(button);
            total += m->weight;
        }
    }
    if (_pressable.empty()) {
        CancelReaction();
        return;
    }
    if (!Reacted())
        return;
    // One draw picks among the pressable buttons by weight.
    float pick = world().random.Range(0.0f, total);
    // Fallback for a draw equal to `total`, which leaves `pick` at 0 and never below it.
    platform::ui::Button* target = _pressable.back();
    for (platform::ui::Button* b : _pressable) {
        // With weights 3 and 1, a draw of 3.5 drops to 0.5 and then to -0.5, which picks the
        // second button.
        pick -= b->gameObject().GetComponent<ScreenBotButton>()->weight;
        if (pick < 0) {
            target = b;
            break;
        }
    }
    Press(*target);
}

void RegisterScreenBot(MinigameBots& bots) {
    bots.AddScreenBot("screens", [](platform::engine::World& world, const BotSettings&) {
        ScreenBot::Attach(world);
    });
}

}  // namespace breakroom::game

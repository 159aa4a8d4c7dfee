#include "game/ui/screens/ScreenBot.h"

#include "game/flow/MinigameBots.h"
#include "game/ui/popup/WindowPopup.h"
#include "platform/engine/World.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIInput.h"

namespace breakroom::game {

using platform::pointer::PointerPhase;

bool CanPress(platform::engine::World& world, platform::ui::Button& button) {
    if (!button.isActiveAndEnabled() || !button.IsInteractable())
        return false;
    const platform::ui::GroupState g = platform::ui::CanvasGroup::Resolve(button.gameObject());
    if (g.alpha <= 0 || !g.blocksRaycasts)
        return false;
    platform::engine::RectTransform* rect = button.gameObject().rectTransform();
    if (!rect)
        return false;
    const platform::engine::Vec2 centre = platform::pointer::ScreenCentreOf(world, *rect);
    const platform::ui::UIHit hit = world.Service<platform::ui::UIInput>().HitTest(centre);
    for (const platform::engine::SceneObject* o = hit ? &hit.graphic->gameObject() : nullptr; o;
         o = o->parent()) {
        if (o == &button.gameObject())
            return true;
    }
    return false;
}

ScreenBot& ScreenBot::Attach(platform::engine::World& world) {
    if (ScreenBot* bot = world.FindFirstObjectByType<ScreenBot>(true))
        return *bot;
    return world.CreateObject("Screen Bot").AddComponent<ScreenBot>();
}

void ScreenBot::Update() {
    if (_down) {
        platform::pointer::FeedPointer(world(), pointerId, PointerPhase::Up, _at);
        _down = false;
        ++_taps;
        return;
    }
    auto* popup = world().FindFirstObjectByType<WindowPopup>();
    if (popup && popup->IsOpen()) {
        _timer = -1;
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
    // One draw picks among the pressable buttons by weight.
    float pick = world().random.Range(0.0f, total);
    platform::ui::Button* target = _pressable.back();
    for (platform::ui::Button* b : _pressable) {
        pick -= b->gameObject().GetComponent<ScreenBotButton>()->weight;
        if (pick < 0) {
            target = b;
            break;
        }
    }
    _at = platform::pointer::ScreenCentreOf(world(), *target->gameObject().rectTransform());
    platform::pointer::FeedPointer(world(), pointerId, PointerPhase::Down, _at);
    _down = true;
}

void RegisterScreenBot(MinigameBots& bots) {
    bots.AddScreenBot("screens", [](platform::engine::World& world, const BotSettings&) {
        ScreenBot::Attach(world);
    });
}

}  // namespace breakroom::game

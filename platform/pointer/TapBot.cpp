/*
 * Tests whether a button can be pressed and carries out a bot's taps, either over two frames with
 * Press and ReleasePress or at once with TapNow. _timer holds the reaction, and a negative value
 * makes Reacted draw a new one; _down and _at remember a press that still needs its release.
 */
#include "platform/pointer/TapBot.h"

#include "platform/engine/SceneObject.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIInput.h"

namespace breakroom::platform::pointer {

bool CanPress(engine::World& world, ui::Selectable& button) {
    if (!button.isActiveAndEnabled() || !button.IsInteractable())
        return false;
    const ui::GroupState g = ui::CanvasGroup::Resolve(button.gameObject());
    if (g.alpha <= 0 || !g.blocksRaycasts)
        return false;
    engine::RectTransform* rect = button.gameObject().rectTransform();
    if (!rect)
        return false;
    const engine::Vec2 centre = ScreenCentreOf(world, *rect);
    const ui::UIHit hit = world.Service<ui::UIInput>().HitTest(centre);
    // Climbs from the topmost graphic to its ancestors: a label inside the button leads to it,
    // while a panel covering it runs out of parents and gives false, as does no hit.
    for (const engine::SceneObject* o = hit ? &hit.graphic->gameObject() : nullptr; o;
         o = o->parent()) {
        if (o == &button.gameObject())
            return true;
    }
    return false;
}

bool TapBot::ReleasePress() {
    // The release below uses the point stored by Press, even if the button has moved since.
    if (!_down)
        return false;
    // The tap's second half: the release over the button clicks it.
    FeedPointer(world(), pointerId, PointerPhase::Up, _at);
    _down = false;
    ++_taps;
    return true;
}

bool TapBot::Reacted() {
    if (_timer < 0) {
        DrawReaction();
        return false;
    }
    if (!CountDown())
        return false;
    // The countdown can end at exactly 0, which Reacted would not take as a sign to draw again.
    _timer = -1;
    return true;
}

void TapBot::DrawReaction() {
    _timer = world().random.Range(reactionSeconds.x, reactionSeconds.y);
}

bool TapBot::CountDown() {
    _timer -= world().time.unscaledDeltaTime();
    return _timer <= 0;
}

bool TapBot::Press(ui::Button& button) {
    engine::RectTransform* rect = button.gameObject().rectTransform();
    if (!rect)
        return false;
    _at = ScreenCentreOf(world(), *rect);
    FeedPointer(world(), pointerId, PointerPhase::Down, _at);
    _down = true;
    return true;
}

void TapBot::TapNow(ui::Button& button) {
    engine::RectTransform* rect = button.gameObject().rectTransform();
    if (!rect)
        return;
    const engine::Vec2 at = ScreenCentreOf(world(), *rect);
    FeedPointer(world(), pointerId, PointerPhase::Down, at);
    FeedPointer(world(), pointerId, PointerPhase::Up, at);
    // _down and _at are left alone, so a press held from Press still gets its own release.
    ++_taps;
}

}  // namespace breakroom::platform::pointer

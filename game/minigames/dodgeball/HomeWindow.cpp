/*
 * Turns a tap on the start button into the named event that starts the match. OnEnable connects
 * the button to OnClicked, which closes the screen to input, starts its fade and dispatches the
 * event.
 */
#include "game/minigames/dodgeball/HomeWindow.h"

#include "platform/engine/World.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vscript/EventBus.h"

namespace breakroom::game {

using platform::engine::Ref;

void HomeWindow::OnEnable() {
    platform::ui::Button* b = button.Get();
    if (!b) {
        world().log.Error("HomeWindow '{}' has no start button", gameObject().Path());
        return;
    }
    // The button may outlive this screen: the handler checks it is still there.
    Ref<HomeWindow> self(this);
    b->onClick.Add([self] {
        if (HomeWindow* w = self.Get())
            w->OnClicked();
    });
}

void HomeWindow::OnClicked() {
    if (platform::ui::CanvasGroup* group = Group()) {
        platform::tween::Fade(*group, 0.0f, kFadeOutSeconds);
        // Input is cut at once rather than when the 0.2 s fade ends, so a second tap during the
        // fade does not reach the button.
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // Sent without waiting for the fade, and also when the screen has no canvas group.
    platform::vscript::EventBus::Of(world()).Dispatch(onStartGameEventID, &gameObject());
}

void HomeWindow::SetButtonInteractivity(bool interactable) {
    if (platform::ui::Button* b = button.Get())
        b->interactable = interactable;
}

}  // namespace breakroom::game

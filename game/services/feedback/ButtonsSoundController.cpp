/*
 * Attaches a light haptic tap to the buttons and toggles below this object. Awake only starts the
 * HookUp routine, which searches once after its wait, so controls added later get no feedback.
 */
#include "game/services/feedback/ButtonsSoundController.h"

#include "platform/haptics/HapticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace breakroom::game {

using namespace platform::engine;

void ButtonsSoundController::Awake() {
    StartRoutine(HookUp());
}

Routine ButtonsSoundController::HookUp() {
    co_await WaitEndOfFrame{};
    _audioClipName = "UI";
    // The listeners are stored in the buttons and toggles, which may outlast this component, so
    // they hold a Ref and test it instead of capturing this.
    Ref<ButtonsSoundController> self(this);
    for (auto* button : gameObject().GetComponentsInChildren<platform::ui::Button>(true)) {
        button->onClick.Add([self] {
            if (self)
                self->PlayButtonSound();
        });
    }
    for (auto* toggle : gameObject().GetComponentsInChildren<platform::ui::Toggle>(true)) {
        toggle->onValueChanged.Add([self](bool on) {
            // Switching off is ignored, so moving from one toggle to another gives one tap instead
            // of two.
            if (on && self)
                self->PlayButtonSound();
        });
    }
}

void ButtonsSoundController::PlayButtonSound() {
    world().Service<platform::haptics::HapticsService>().Light();
}

}  // namespace breakroom::game

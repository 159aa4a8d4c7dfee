#pragma once
// HomeWindow: the dodgeball match's start screen with its start button. Tapping the button
// fades the screen out, makes it let input through, and dispatches onStartGameEventID on the
// named-event bus with the screen's object as the invoker. A plain component for now: the
// screen does not take part in a window stack.
//
// Each enabling adds the click handler again (earlier ones stay), so a screen enabled twice
// dispatches twice per tap.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::ui {
class Button;
class CanvasGroup;
}  // namespace breakroom::platform::ui

namespace breakroom::game {

class HomeWindow : public platform::engine::Component {
public:
    static constexpr float kFadeOutSeconds = 0.2f;

    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::engine::Ref<platform::ui::Button> button;
    std::string onStartGameEventID;

    // Whether the start button can be pressed (off while the match readies the opponent).
    void SetButtonInteractivity(bool interactable);
    // The start button's handler.
    void OnClicked();

protected:
    void OnEnable() override;
};

}  // namespace breakroom::game

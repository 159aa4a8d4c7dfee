#pragma once
// HomeWindow: the dodgeball match's start screen with its start button. Tapping the button
// fades the screen out, makes it let input through, and dispatches onStartGameEventID on the
// named-event bus with the screen's object as the invoker. A window of the interface: the
// scene's WindowManager registers it and opens it first.
//
// Each enabling adds the click handler again (earlier ones stay), so a screen enabled twice
// dispatches twice per tap.

#include <string>

#include "game/ui/windows/WindowBase.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::ui {
class Button;
}  // namespace breakroom::platform::ui

namespace breakroom::game {

class HomeWindow : public WindowBase {
public:
    static constexpr float kFadeOutSeconds = 0.2f;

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

#pragma once
// The windows around play.
//  - WindowMainGameplay: the screen over a play; hosts the bomb's row of step pictures and
//    shows or hides its panel.
//  - WindowEndGameplay: the result screen; Init shows the win or the lose panel, Close hides
//    the window and both panels.
//  - WindowHome and SimpleHomeWindow: the home screen's window and a plain marker component;
//    neither has behaviour of its own, content hangs its home screen on them.

#include "game/ui/windows/WindowBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

class BombSequenceUIController;

class WindowMainGameplay : public WindowBase {
public:
    platform::engine::Ref<BombSequenceUIController> sequenceUIController;
    platform::engine::Ref<platform::engine::SceneObject> stepsPanel;

    BombSequenceUIController* SequenceUIController() const { return sequenceUIController.Get(); }
    // Shows or hides the step row's panel (nothing without one).
    void SetPanelObjectState(bool state);

protected:
    // A gameplay screen may come with a minigame's level, instantiated after the window
    // manager registered the scene's windows: it joins the registry then.
    void Awake() override;
};

class WindowEndGameplay : public WindowBase {
public:
    platform::engine::Ref<platform::engine::SceneObject> WinPanel;
    platform::engine::Ref<platform::engine::SceneObject> LosePanel;

    // The win panel shows exactly when `displayWinPanel`, the lose panel exactly when not.
    void Init(bool displayWinPanel);
    // The framework's close, then both panels hidden.
    void Close() override;
};

class WindowHome : public WindowBase {};

class SimpleHomeWindow : public platform::engine::Component {};

}  // namespace breakroom::game

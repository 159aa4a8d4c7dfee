#pragma once
// WindowBase: a window of the interface, a component that shows and hides everything below it
// through its canvas group (opacity, interactable, blocking input). Windows are never
// destroyed: a closed window stays in its scene, hidden, until it is opened again. The window
// manager registers every window of the loaded scenes by class (see WindowManager.h).
//
// One completion callback may be pending (SetOnComplete replaces it); whichever of Open,
// CloseImmediate or Close finishes first runs and clears it.

#include <string_view>

#include "game/ui/windows/IWindow.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/CanvasGroup.h"

namespace breakroom::game {

class WindowBase : public platform::engine::Component, public IWindow {
public:
    // Editor-set: the window's canvas group; taken from the window's own object when unset.
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    // The one pending completion callback; may be empty.
    Action OnComplete;

    // Opacity at least 1, interactable and blocking input.
    bool IsOpen() const;

    // Stores the callback, replacing an earlier one.
    void SetOnComplete(Action onComplete) override;
    // Activates the window's object; the manager calls it once at registration.
    void Initialize() override;
    // Shown: opacity 1, interactable, blocking input; then the pending callback.
    void Open() override;
    // Hidden at once (opacity 0, inert, letting input through); then the pending callback.
    void CloseImmediate() override;
    // Hidden as CloseImmediate, then Closed(), then the pending callback.
    void Close() override;
    // Runs once closing has finished; subclasses act here.
    virtual void Closed() {}

    // Runs the pending callback, if any, and clears the slot (also when the callback sets a
    // new one: that one stays pending).
    void InvokeAndClearOnComplete();

    // The window's canvas group, or nullptr (logged once) when it has none.
    platform::ui::CanvasGroup* Group();

protected:
    // Sets the three group values at once.
    void SetGroup(float alpha, bool interactable, bool blocksRaycasts);

private:
    bool _warnedNoGroup = false;
};

}  // namespace breakroom::game

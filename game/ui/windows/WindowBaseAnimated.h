#pragma once
// WindowBaseAnimated: a window whose opening and closing are played by a presentation (see
// WindowPresentation.h): Open shows the group at once and starts the opening presentation,
// which calls OpenEnded() at its end (the window is then open and its pending callback runs);
// Close only makes the group inert and starts the closing presentation, which brings the
// group's opacity to 0, lets input through and calls Closed() at its end.
//
// The presentation is the WindowPresentation named by `presentation`, else the one on the
// window's own object. A window without one opens and closes at once, so that it can never
// be left half-closed.

#include "game/ui/windows/WindowBase.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class WindowPresentation;

class WindowBaseAnimated : public WindowBase {
public:
    // Editor-set: the object holding the window's visible panel (its scale is animated).
    platform::engine::Ref<platform::engine::SceneObject> windowPanel;
    // Editor-set: the presentation; the one on the window's object when unset.
    platform::engine::Ref<WindowPresentation> presentation;

    // Nothing when the group's opacity is above 0 (already showing or being shown); else
    // opacity 1, interactable, blocking input, and the opening presentation starts. The
    // pending callback waits for OpenEnded.
    void Open() override;
    // Inert at once; opacity and blocking stay until the closing presentation ends.
    void Close() override;
    // The end of closing: the panel's scale back to (1, 1, 1).
    void Closed() override;
    // The end of opening: WindowBase::Open (the group values again, then the callback).
    virtual void OpenEnded();

    // The presentation in use, or nullptr.
    WindowPresentation* Presentation();

protected:
    // The animated window's own Open and Close, for subclasses that replace the public ones.
    void AnimatedOpen();
    void AnimatedClose();
};

}  // namespace breakroom::game

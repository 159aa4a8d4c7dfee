/*
 * Splits opening and closing into a start here and an end reported by the presentation.
 * AnimatedOpen and AnimatedClose prepare the group and hand over; the presentation later calls
 * back OpenEnded or Closed. Without a presentation, the same end steps run directly.
 */
#include "game/ui/windows/WindowBaseAnimated.h"

#include "game/ui/windows/WindowPresentation.h"
#include "platform/engine/Transform.h"

namespace breakroom::game {

WindowPresentation* WindowBaseAnimated::Presentation() {
    if (WindowPresentation* p = presentation.Get())
        return p;
    if (auto* own = gameObject().GetComponent<WindowPresentation>()) {
        presentation = own;
        return own;
    }
    return nullptr;
}

void WindowBaseAnimated::Open() {
    AnimatedOpen();
}

void WindowBaseAnimated::Close() {
    AnimatedClose();
}

void WindowBaseAnimated::AnimatedOpen() {
    platform::ui::CanvasGroup* g = Group();
    // A window still fading out, say at opacity 0.4, also counts as showing, so opening it then
    // does nothing.
    if (!g || g->alpha > 0)
        return;
    SetGroup(1, true, true);
    if (WindowPresentation* p = Presentation())
        p->PlayOpen(*this);
    else
        OpenEnded();
}

void WindowBaseAnimated::AnimatedClose() {
    platform::ui::CanvasGroup* g = Group();
    // Input to the window's controls stops before the fade begins, so a button cannot be pressed
    // twice while closing.
    if (g)
        g->interactable = false;
    if (WindowPresentation* p = Presentation()) {
        p->PlayClose(*this);
        return;
    }
    // Nothing to play: the closing ends at once.
    if (g) {
        g->alpha = 0;
        g->blocksRaycasts = false;
    }
    Closed();
}

// Closing may leave the panel shrunk, for example at 0.8; this restores it for the next opening.
void WindowBaseAnimated::Closed() {
    if (platform::engine::SceneObject* panel = windowPanel.Get())
        panel->transform().SetLocalScale({1, 1, 1});
}

void WindowBaseAnimated::OpenEnded() {
    WindowBase::Open();
}

}  // namespace breakroom::game

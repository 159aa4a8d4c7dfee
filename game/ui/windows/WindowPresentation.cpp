/*
 * Plays a window's opening and closing with tweens and reports each end back to the window.
 * PlayOpen and PlayClose set the state flags and start the tweens; FinishOpen and FinishClose are
 * the only places that report the end. An end can arrive from a tween's completion, from
 * LateUpdate finding the tween inactive, or from OnDestroy, and the flags make sure that it is
 * handled once. At most one of the two flags is set at a time.
 */
#include "game/ui/windows/WindowPresentation.h"

#include "game/ui/windows/WindowBaseAnimated.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace breakroom::game {

using platform::engine::Ref;

void WindowPresentation::StopTweens() {
    // Cleared before killing, so that the watch in LateUpdate does not take a kill asked for
    // here as the end of the presentation.
    platform::tween::Tween scale = _scaleTween;
    // Local copies keep the handles usable for Kill after the members are emptied.
    platform::tween::Tween fade = _fadeTween;
    _scaleTween = {};
    _fadeTween = {};
    scale.Kill();
    fade.Kill();
}

void WindowPresentation::PlayOpen(WindowBaseAnimated& window) {
    _closing = false;
    StopTweens();
    // The window and flag must be set before the panel check, because FinishOpen relies on both.
    _window = &window;
    _opening = true;
    platform::engine::SceneObject* panel = window.windowPanel.Get();
    if (!panel) {
        FinishOpen();
        return;
    }
    const float s = openStartScale;
    panel->transform().SetLocalScale({s, s, s});
    Ref<WindowPresentation> self(this);
    _scaleTween = platform::tween::Scale(panel->transform(), 1.0f, openDuration)
                      .SetEase(openEase)
                      .SetUpdate(ignoreTimeScale)
                      .OnComplete([self] {
                          if (WindowPresentation* p = self.Get())
                              p->FinishOpen();
                      });
}

void WindowPresentation::PlayClose(WindowBaseAnimated& window) {
    _opening = false;
    StopTweens();
    _window = &window;
    _closing = true;
    platform::ui::CanvasGroup* group = window.Group();
    if (!group) {
        FinishClose();
        return;
    }
    // The panel is optional and its tween has no completion handler: the fade alone decides when
    // closing ends.
    if (platform::engine::SceneObject* panel = window.windowPanel.Get())
        _scaleTween = platform::tween::Scale(panel->transform(), closeEndScale, closeDuration)
                          .SetEase(closeEase)
                          .SetUpdate(ignoreTimeScale);
    Ref<WindowPresentation> self(this);
    _fadeTween = platform::tween::Fade(*group, 0.0f, closeDuration)
                     .SetEase(closeEase)
                     .SetUpdate(ignoreTimeScale)
                     .OnComplete([self] {
                         if (WindowPresentation* p = self.Get())
                             p->FinishClose();
                     });
}

void WindowPresentation::FinishOpen() {
    if (!_opening)
        return;
    // Cleared before OpenEnded, whose callback may start a closing at once.
    _opening = false;
    _scaleTween = {};
    if (platform::engine::SceneObject* panel = _window.Get() ? _window->windowPanel.Get() : nullptr)
        panel->transform().SetLocalScale({1, 1, 1});
    if (WindowBaseAnimated* w = _window.Get())
        w->OpenEnded();
}

void WindowPresentation::FinishClose() {
    if (!_closing)
        return;
    _closing = false;
    platform::tween::Tween scale = _scaleTween;
    _scaleTween = {};
    _fadeTween = {};
    // The scale tween lasts as long as the fade and may still be active. It is stopped before
    // Closed resets the panel's scale, which it could otherwise overwrite.
    scale.Kill();
    WindowBaseAnimated* w = _window.Get();
    if (!w)
        return;
    if (platform::ui::CanvasGroup* g = w->Group()) {
        g->alpha = 0;
        g->blocksRaycasts = false;
        g->interactable = false;
    }
    w->Closed();
}

void WindowPresentation::LateUpdate() {
    // Covers tweens that ended without their completion handler. After a normal end the flag is
    // already false, so nothing runs twice.
    if (_opening && !_scaleTween.IsActive())
        FinishOpen();
    if (_closing && !_fadeTween.IsActive())
        FinishClose();
}

void WindowPresentation::OnDestroy() {
    // A window whose presentation goes mid-way still reaches its end state.
    if (_opening || _closing) {
        // Both finishers can be called in turn, since each returns at once unless its own flag is
        // set.
        StopTweens();
        FinishOpen();
        FinishClose();
    }
}

}  // namespace breakroom::game

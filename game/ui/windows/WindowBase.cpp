/*
 * Shows and hides a window by writing three values of its canvas group, leaving the object active.
 * Open, Close and CloseImmediate each set the group first and run the pending callback last, so
 * the callback sees the final state.
 */
#include "game/ui/windows/WindowBase.h"

#include <utility>

#include "platform/engine/World.h"

namespace breakroom::game {

// A group found on the window's own object is stored in canvasGroup, so later calls skip the
// search.
platform::ui::CanvasGroup* WindowBase::Group() {
    if (platform::ui::CanvasGroup* g = canvasGroup.Get())
        return g;
    if (auto* own = gameObject().GetComponent<platform::ui::CanvasGroup>()) {
        canvasGroup = own;
        return own;
    }
    if (!_warnedNoGroup) {
        _warnedNoGroup = true;
        world().log.Error("Window '{}' has no canvas group: it cannot show or hide",
                          gameObject().Path());
    }
    return nullptr;
}

// Being const, this repeats the lookup without storing or logging. A window made inert for closing
// already counts as not open, even at full opacity.
bool WindowBase::IsOpen() const {
    const platform::ui::CanvasGroup* g = canvasGroup.Get();
    if (!g)
        g = gameObject().GetComponent<platform::ui::CanvasGroup>();
    return g && g->alpha >= 1 && g->interactable && g->blocksRaycasts;
}

void WindowBase::SetGroup(float alpha, bool interactable, bool blocksRaycasts) {
    if (platform::ui::CanvasGroup* g = Group()) {
        g->alpha = alpha;
        g->interactable = interactable;
        g->blocksRaycasts = blocksRaycasts;
    }
}

void WindowBase::SetOnComplete(Action onComplete) {
    OnComplete = std::move(onComplete);
}

void WindowBase::Initialize() {
    gameObject().SetActive(true);
}

void WindowBase::Open() {
    SetGroup(1, true, true);
    InvokeAndClearOnComplete();
}

void WindowBase::CloseImmediate() {
    SetGroup(0, false, false);
    InvokeAndClearOnComplete();
}

void WindowBase::Close() {
    SetGroup(0, false, false);
    Closed();
    InvokeAndClearOnComplete();
}

void WindowBase::InvokeAndClearOnComplete() {
    if (!OnComplete)
        return;
    // Taken out first, so that a callback which sets a new one leaves that one pending.
    Action pending = std::move(OnComplete);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    OnComplete = nullptr;
    pending();
}

}  // namespace breakroom::game

/*
 * Switches the panels of the gameplay and result windows, treating a panel that is not set as
 * nothing to do.
 */
#include "game/ui/screens/GameScreens.h"

#include "game/ui/windows/WindowManager.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

namespace {

void SetActive(const platform::engine::Ref<platform::engine::SceneObject>& panel, bool active) {
    if (platform::engine::SceneObject* o = panel.Get())
        o->SetActive(active);
}

}  // namespace

void WindowMainGameplay::Awake() {
    WindowBase::Awake();
    // Before the manager is ready there is no registry to join; a window that wakes later adds
    // itself here.
    if (WindowManager::IsReady())
        WindowManager::Adopt(*this);
}

void WindowMainGameplay::SetPanelObjectState(bool state) {
    SetActive(stepsPanel, state);
}

void WindowEndGameplay::Init(bool displayWinPanel) {
    SetActive(WinPanel, displayWinPanel);
    SetActive(LosePanel, !displayWinPanel);
}

void WindowEndGameplay::Close() {
    WindowBase::Close();
    SetActive(WinPanel, false);
    SetActive(LosePanel, false);
}

}  // namespace breakroom::game

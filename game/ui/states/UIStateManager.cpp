/*
 * Runs the interface's popup state: Awake builds the machine from the content assets, the two
 * states add transitions leading to each other, and OnDestroy takes the machine down. IsPopupOpen
 * reads the current state in between.
 */
#include "game/ui/states/UIStateManager.h"

#include "game/scripting/EventManager.h"

namespace breakroom::game {

void UIStateAllClosed::BuildTransitions() {
    AddTransition(UIStateTransition::OPENING_POPUP, UIStateId::POPUPOPEN, true);
}

void UIStateAllClosed::Enter() {
    if (EventManager* events = EventManager::Instance())
        events->RaiseEvent(std::string(kAllUIClosedEvent));
}

void UIStatePopUpOpen::BuildTransitions() {
    AddTransition(UIStateTransition::CLOSING_POPUP, UIStateId::ALLCLOSED, true);
}

bool UIStateManager::IsPopupOpen() const {
    const auto* state = m_FSM ? m_FSM->CurrentState() : nullptr;
    // Before Awake, after OnDestroy or with no current state this is false, the same answer as for
    // ALLCLOSED.
    return state && state->StateID() != UIStateId::ALLCLOSED;
}

void UIStateManager::Awake() {
    std::vector<platform::engine::DataAsset*> states;
    states.reserve(m_States.size());
    for (const auto& s : m_States)
        states.push_back(s.Get());
    m_FSM = std::make_unique<Machine>(this, states, mInitialUiState, m_Debug, false);
}

void UIStateManager::OnDestroy() {
    if (m_FSM)
        m_FSM->Destroy();
    m_FSM.reset();
}

}  // namespace breakroom::game

#pragma once
// UIStateManager: owns the interface's state machine, which says whether a popup is on
// screen. Its states come from content (m_States: one UIStateAllClosed with id ALLCLOSED,
// one UIStatePopUpOpen with id POPUPOPEN); the machine is made when the manager wakes and
// enters mInitialUiState at once. The popup asks FSM()->MakeTransition(OPENING_POPUP) before
// it shows and CLOSING_POPUP when it has closed.

#include <memory>
#include <string_view>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "game/ui/states/StateMachine.h"
#include "game/ui/states/UIStateBase.h"

namespace breakroom::game {

class UIStateManager;
constexpr std::string_view TypeNameOf(TypeTag<UIStateManager>) {
    return "UIStateManager";
}

class UIStateManager : public LazySingleton<UIStateManager> {
public:
    using Machine = StateMachine<UIStateManager, UIStateId, UIStateTransition>;

    // Editor-set fields.
    UIStateId mInitialUiState = UIStateId::ALLCLOSED;
    std::vector<platform::engine::Ref<platform::engine::DataAsset>> m_States;
    bool m_Debug = false;

    // The machine; nullptr before the manager has woken and after it is destroyed.
    Machine* FSM() const { return m_FSM.get(); }
    // A current state that is not ALLCLOSED.
    bool IsPopupOpen() const;

    // The machine of the scene's manager, or nullptr when there is none.
    static Machine* CurrentFSM() {
        UIStateManager* m = Instance();
        return m ? m->FSM() : nullptr;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Machine> m_FSM;
};

}  // namespace breakroom::game

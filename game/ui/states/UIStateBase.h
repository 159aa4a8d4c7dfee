#pragma once
// The interface's states: UIStateBase gives the five state operations empty bodies;
// UIStateAllClosed (nothing on screen; entering it raises "OnAllUIClosed" on the game's
// EventManager) and UIStatePopUpOpen (the popup owns the screen) are the two states the
// interface uses. Each is a data asset whose id is set in content.

#include <memory>
#include <string_view>

#include "game/ui/states/State.h"
#include "game/ui/states/UIStateId.h"

namespace breakroom::game {

class UIStateManager;

class UIStateBase : public State<UIStateManager, UIStateId, UIStateTransition> {
public:
    void Enter() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void Exit() override {}
    void BuildTransitions() override {}

protected:
    // A copy of `self` (the concrete state) with the same id.
    template <class T>
    static std::shared_ptr<State> CloneAs(const T& self) {
        auto copy = std::make_shared<T>();
        copy->m_StateID = self.m_StateID;
        copy->SetName(self.name());
        return copy;
    }
};

class UIStateAllClosed : public UIStateBase {
public:
    static constexpr std::string_view kAllUIClosedEvent = "OnAllUIClosed";

    std::string_view ClassName() const override { return "UIStateAllClosed"; }
    std::shared_ptr<State> Clone() const override { return CloneAs(*this); }
    // OPENING_POPUP leads to POPUPOPEN.
    void BuildTransitions() override;
    // Raises "OnAllUIClosed" on the EventManager, when there is one.
    void Enter() override;
};

class UIStatePopUpOpen : public UIStateBase {
public:
    std::string_view ClassName() const override { return "UIStatePopUpOpen"; }
    std::shared_ptr<State> Clone() const override { return CloneAs(*this); }
    // CLOSING_POPUP leads to ALLCLOSED.
    void BuildTransitions() override;
};

}  // namespace breakroom::game

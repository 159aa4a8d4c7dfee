#include "game/economy/CurrencyChangeController.h"

#include "game/economy/CurrencyController.h"
#include "game/foundation/StringExtensions.h"

namespace breakroom::game {

using namespace platform::engine;

void CurrencyChangeController::OnEnable() {
    if (CurrencyController::Instance()) {
        AddListener();
    } else if (shouldListenerRetryAddingLater) {
        _retry = StartRoutine(RetryAddingListener());
    }
}

Routine CurrencyChangeController::RetryAddingListener() {
    for (std::int32_t i = 0; i < maxTryCount; ++i) {
        co_await WaitSeconds{0.5f};
        if (CurrencyController::Instance()) {
            AddListener();
            co_return;
        }
    }
}

void CurrencyChangeController::AddListener() {
    CurrencyController* cash = CurrencyController::Instance();
    if (!cash)
        return;
    if (_subscribedTo.Get() != cash) {
        Unsubscribe();
        Ref<CurrencyChangeController> self(this);
        _token = cash->OnCurrencyChanged.Add([self](std::int32_t money) {
            if (self)
                self->OnCurrencyChanged(money);
        });
        _subscribedTo = cash;
    }
    _isListening = true;
    SetMoneyString();
}

void CurrencyChangeController::Show(std::int32_t money) {
    auto* label = _counterLabel.Get();
    if (!label)
        return;
    std::string shown = "$";
    shown += StringExtensions::FormatNumberOver10K(money);
    label->text = std::move(shown);
}

void CurrencyChangeController::SetMoneyString() {
    if (CurrencyController* cash = CurrencyController::Instance())
        Show(cash->CurrentMoney());
}

void CurrencyChangeController::OnCurrencyChanged(std::int32_t currentMoney) {
    Show(currentMoney);
    onCurrencyDelta.Invoke();
}

void CurrencyChangeController::Unsubscribe() {
    // Only the controller the token came from knows it; a controller that replaced it may have
    // handed the same token number to another listener.
    if (CurrencyController* cash = _subscribedTo.Get())
        cash->OnCurrencyChanged.Remove(_token);
    _subscribedTo.Reset();
}

void CurrencyChangeController::OnDisable() {
    // A retry still waiting must not subscribe a counter that is no longer enabled (disabling a
    // component leaves its routines running).
    StopRoutine(_retry);
    _retry = {};
    // _isListening stays set: a later enabling subscribes again.
    Unsubscribe();
}

}  // namespace breakroom::game

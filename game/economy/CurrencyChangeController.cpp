#include "game/economy/CurrencyChangeController.h"

#include "game/economy/CurrencyController.h"
#include "game/foundation/StringExtensions.h"

namespace breakroom::game {

using namespace platform::engine;

void CurrencyChangeController::OnEnable() {
    if (CurrencyController::Instance()) {
        AddListener();
    } else if (shouldListenerRetryAddingLater) {
        StartRoutine(RetryAddingListener());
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
    if (!_subscribed) {
        Ref<CurrencyChangeController> self(this);
        _token = cash->OnCurrencyChanged.Add([self](std::int32_t money) {
            if (self)
                self->OnCurrencyChanged(money);
        });
        _subscribed = true;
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

void CurrencyChangeController::OnDisable() {
    // _isListening stays set: a later enabling subscribes again.
    if (CurrencyController* cash = CurrencyController::Instance();
        cash && _isListening && _subscribed) {
        cash->OnCurrencyChanged.Remove(_token);
    }
    _subscribed = false;
}

}  // namespace breakroom::game

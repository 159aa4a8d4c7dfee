#pragma once
// The cash counter on screen: "$" and the short cash format of the balance, refreshed on every
// change the balance announces. When the balance is not there yet as the counter is enabled
// (scene order), it retries every half second, maxTryCount times.

#include <cstdint>

#include "platform/engine/Event.h"
#include "platform/engine/World.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::game {

class CurrencyChangeController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::TextGraphic> _counterLabel;
    bool shouldListenerRetryAddingLater = true;
    std::int32_t maxTryCount = 4;
    platform::engine::WiredEvent<> onCurrencyDelta;

    void AddListener();
    void SetMoneyString();
    void OnCurrencyChanged(std::int32_t currentMoney);
    bool isListening() const { return _isListening; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::engine::Routine RetryAddingListener();
    void Show(std::int32_t money);

    bool _isListening = false;
    bool _subscribed = false;
    platform::engine::ListenerToken _token = 0;
};

}  // namespace breakroom::game

#pragma once
// The cash counter on screen: "$" and the short cash format of the balance, refreshed on every
// change the balance announces. When the balance is not there yet as the counter is enabled
// (scene order), it retries every half second, maxTryCount times, while it stays enabled.
// A subscription belongs to the controller it was made on: disabling removes it from that one,
// never from a controller that replaced it.

#include <cstdint>

#include "game/economy/CurrencyController.h"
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
    void Unsubscribe();

    bool _isListening = false;
    // The controller the listener was added to (empty when not subscribed) and its token there.
    platform::engine::Ref<CurrencyController> _subscribedTo;
    platform::engine::ListenerToken _token = 0;
    platform::engine::RoutineHandle _retry{};
};

}  // namespace breakroom::game

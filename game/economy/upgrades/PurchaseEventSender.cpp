/*
 * Passes the manager's purchase notifications on to content. The listener added on enable copies
 * each purchase into global variables and then raises the wired event; disabling takes the
 * listener off again.
 */
#include "game/economy/upgrades/PurchaseEventSender.h"

#include "game/economy/upgrades/UpgradesManager.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {

void PurchaseEventSender::OnEnable() {
    // A set reference means the listener is already on; a second one would raise the event twice
    // for one purchase.
    if (_subscribedTo)
        return;
    if (UpgradesManager* manager = UpgradesManager::Instance()) {
        _subscribedTo = manager;
        _token = manager->OnPurchased.Add(
            [this](std::string_view key, std::int32_t price, std::int32_t level) {
                OnPurchased(key, price, level);
            });
    }
}

void PurchaseEventSender::OnDisable() {
    if (UpgradesManager* manager = _subscribedTo.Get())
        manager->OnPurchased.Remove(_token);
    _subscribedTo.Reset();
    _token = 0;
}

void PurchaseEventSender::OnPurchased(std::string_view key, std::int32_t price,
                                      std::int32_t level) {
    auto& globals = platform::vscript::GlobalVariables::Of(world());
    // The variables go first: the event carries no arguments, so its calls can only read them from
    // here.
    globals.Set(kUpgradeVariable, platform::vscript::Value(key));
    globals.Set(kPriceVariable, platform::vscript::Value(price));
    globals.Set(kLevelVariable, platform::vscript::Value(level));
    SendPurchaseEvent();
}

void PurchaseEventSender::SendPurchaseEvent() {
    onPurchase.Invoke();
}

}  // namespace breakroom::game

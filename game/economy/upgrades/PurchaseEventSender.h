#pragma once
// PurchaseEventSender: tells content about each upgrade bought, so content raises the analytics
// events of a purchase (docs/content.md, "Analytics events"). While enabled it follows the
// manager's OnPurchased; for each purchase it sets the global variables "PurchaseUpgrade" (the
// upgrade's key), "PurchasePrice" (the cash paid) and "PurchaseLevel" (the level reached), then
// SendPurchaseEvent raises `onPurchase`, whose calls (an Actions list of
// ActionDispatchAnalyticsEvent) read them.

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

class UpgradesManager;

class PurchaseEventSender : public platform::engine::Component {
public:
    static constexpr std::string_view kUpgradeVariable = "PurchaseUpgrade";
    static constexpr std::string_view kPriceVariable = "PurchasePrice";
    static constexpr std::string_view kLevelVariable = "PurchaseLevel";

    platform::engine::WiredEvent<> onPurchase;

    // Raises onPurchase (the variables hold the last purchase).
    void SendPurchaseEvent();
    void OnPurchased(std::string_view key, std::int32_t price, std::int32_t level);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::engine::Ref<UpgradesManager> _subscribedTo;
    platform::engine::ListenerToken _token = 0;
};

}  // namespace breakroom::game

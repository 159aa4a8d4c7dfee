#pragma once
// WindowShop: the shop window, its rows (UpgradeUIController) anywhere below it. Opening it
// shows the wallet (the cash counter) when one is set, lets each purchase helper decide whether
// its purchase is on offer, and redraws every row, so prices, levels and texts are those of now
// (the balance and the language may have changed while it was closed).

#include <vector>

#include "game/economy/upgrades/DisableShopPurchaseHelper.h"
#include "game/ui/windows/WindowBaseAnimated.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class UpgradeUIController;
class RectAdBannerStateHandler;

class WindowShop : public WindowBaseAnimated {
public:
    platform::engine::Ref<platform::engine::SceneObject> _WalletObject;
    std::vector<platform::engine::Ref<DisableShopPurchaseHelper>> _disableHelpers;

    void Open() override;

private:
    std::vector<UpgradeUIController*> _rows;  // reused by Open
    std::vector<RectAdBannerStateHandler*> _adsStates;
};

}  // namespace breakroom::game

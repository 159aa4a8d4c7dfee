#include "game/economy/upgrades/WindowShop.h"

#include "game/economy/upgrades/UpgradeUIController.h"

namespace breakroom::game {

void WindowShop::Open() {
    WindowBaseAnimated::Open();
    if (platform::engine::SceneObject* wallet = _WalletObject.Get())
        wallet->SetActive(true);
    for (auto& helper : _disableHelpers) {
        if (DisableShopPurchaseHelper* h = helper.Get())
            h->SetObjectStateDependingOnState();
    }
    _rows.clear();
    gameObject().GetComponentsInChildren<UpgradeUIController>(_rows, true);
    for (UpgradeUIController* row : _rows)
        row->Refresh();
}

}  // namespace breakroom::game

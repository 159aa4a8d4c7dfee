/*
 * Opens the base window, then updates the wallet, purchase helpers, ad-banner handlers and rows in
 * that order. Both component lists are collected again at each opening, so pointers from an
 * earlier opening are not reused after objects below the window have changed.
 */
#include "game/economy/upgrades/WindowShop.h"

#include "game/economy/upgrades/UpgradeUIController.h"
#include "game/services/ads/AdsActions.h"

namespace breakroom::game {

void WindowShop::Open() {
    WindowBaseAnimated::Open();
    if (platform::engine::SceneObject* wallet = _WalletObject.Get())
        wallet->SetActive(true);
    for (auto& helper : _disableHelpers) {
        // Empty references in the list are skipped.
        if (DisableShopPurchaseHelper* h = helper.Get())
            h->SetObjectStateDependingOnState();
    }
    // The no-ads offer shows only while ads are not removed.
    _adsStates.clear();
    gameObject().GetComponentsInChildren<RectAdBannerStateHandler>(_adsStates, true);
    for (RectAdBannerStateHandler* state : _adsStates)
        state->HandleAdsState();
    _rows.clear();
    gameObject().GetComponentsInChildren<UpgradeUIController>(_rows, true);
    for (UpgradeUIController* row : _rows)
        row->Refresh();
}

}  // namespace breakroom::game

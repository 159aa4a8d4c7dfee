#pragma once
// UpgradeUIController: one row of the shop, on the row's buy button: the upgrade's amount,
// price, level and icon, and the purchase when the button is clicked. The row follows the
// manager's OnUpgraded for its own key while it is enabled; Refresh redraws it at any time (the
// shop does so when it opens, so texts follow the language and the balance).
//
// Texts: the amount is FormatNumber(v) + amountSubFix, where v is the amount, or 1/amount
// when invertAmountValue, then v / basePercentValue x 100 when showAsPercent; a v that is not
// a finite number (an amount or basePercentValue of 0) shows `undefinedAmountText` instead. A
// whole-number upgrade shown as it is (not inverted, not a percentage) shows no decimals.
// The price is priceSubFix + the short price format ("$1.5K"); the level is levelSubFix, a
// space and the level ("Lv 3"). Sub-fixes may be localization tags. A label with an empty text
// is hidden; a label that is not set is skipped.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::game {

class UpgradesManager;

class UpgradeUIController : public platform::engine::Component {
public:
    std::string upgradeName;  // the upgrade's key
    bool invertAmountValue = false;
    bool showAsPercent = false;
    float basePercentValue = 1;
    std::string amountSubFix;
    std::string priceSubFix = "$";
    std::string levelSubFix = "Lv";
    std::string undefinedAmountText = "-";
    std::string iconSpriteName;  // a picture of the interface atlas
    platform::engine::Ref<platform::ui::TextGraphic> upgradeCurrentAmountText;
    platform::engine::Ref<platform::ui::TextGraphic> currentUpgradePriceText;
    platform::engine::Ref<platform::ui::TextGraphic> currentLevelText;
    platform::engine::Ref<platform::ui::Image> iconImage;

    void TryPurchase();
    void OnUpgraded(std::string_view key, float amount, std::int32_t level);
    void UpdateAmountTextValue(float amount);
    void UpdatePriceTextValue();
    void UpdateLevelText();
    void UpdateIconImage();
    // All four from the manager's current values.
    void Refresh();

    // The amount label's text for an amount (what UpdateAmountTextValue shows); `whole`: the
    // upgrade's amounts are whole numbers.
    std::string AmountText(float amount, bool whole = false) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();

    platform::engine::Ref<platform::ui::Button> _buyButton;
    platform::engine::ListenerToken _clickToken = 0;
    platform::engine::Ref<UpgradesManager> _subscribedTo;
    platform::engine::ListenerToken _upgradedToken = 0;
    std::string _scratch;
};

}  // namespace breakroom::game

/*
 * Shows one upgrade in a shop row and passes clicks on its button to the manager. Enabling hooks
 * up the click and the manager's upgrade event, then draws the row once; after that, an event for
 * the row's own key redraws the amount, price and level. The texts are built in one shared scratch
 * string that ShowText swaps with the label's, so its content must not be relied on after a label
 * is shown.
 */
#include "game/economy/upgrades/UpgradeUIController.h"

#include <cmath>

#include <fmt/format.h>

#include "game/economy/upgrades/UpgradesManager.h"
#include "game/foundation/StringExtensions.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/UIAtlasController.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

namespace {

// Shows `text` as SetTextOrHide does (hiding the label when it is empty). The label's old text
// comes back in `text`, so the row's scratch text keeps its room and a refresh allocates
// nothing.
void ShowText(platform::ui::TextGraphic* label, std::string& text) {
    if (!label)
        return;
    // Decided before the swap, because afterwards the scratch string holds the label's old text.
    const bool show = !text.empty();
    if (label->text != text)
        label->text.swap(text);
    if (label->gameObject().activeSelf() != show)
        label->gameObject().SetActive(show);
}

}  // namespace

void UpgradeUIController::OnEnable() {
    _buyButton = gameObject().GetComponent<platform::ui::Button>();
    if (platform::ui::Button* b = _buyButton.Get()) {
        // A token of 0 stands for no listener. Without this test a repeated enable would add a
        // second listener, and one click would buy twice.
        if (_clickToken == 0)
            _clickToken = b->onClick.Add([this] { TryPurchase(); });
    }
    if (UpgradesManager* manager = UpgradesManager::Instance()) {
        if (!_subscribedTo) {
            _subscribedTo = manager;
            _upgradedToken = manager->OnUpgraded.Add(
                [this](std::string_view key, float amount, std::int32_t level) {
                    OnUpgraded(key, amount, level);
                });
        }
    }
    // Drawn on each enable, since upgrades made while the row was disabled did not reach it.
    Refresh();
}

void UpgradeUIController::OnDisable() {
    Unsubscribe();
}

void UpgradeUIController::Unsubscribe() {
    // Only this row's own click listener goes: other code's listeners on the button stay.
    if (platform::ui::Button* b = _buyButton.Get(); b && _clickToken != 0)
        b->onClick.Remove(_clickToken);
    // Both tokens go back to 0 and the reference is cleared, so a second call removes nothing and
    // the next enable subscribes afresh.
    _clickToken = 0;
    if (UpgradesManager* manager = _subscribedTo.Get())
        manager->OnUpgraded.Remove(_upgradedToken);
    _subscribedTo.Reset();
    _upgradedToken = 0;
}

// Nothing is redrawn here; the new texts arrive through OnUpgraded.
void UpgradeUIController::TryPurchase() {
    if (UpgradesManager* manager = UpgradesManager::Instance())
        manager->TryPurchaseUpgrade(upgradeName);
}

void UpgradeUIController::OnUpgraded(std::string_view key, float amount, std::int32_t /*level*/) {
    if (key != upgradeName)
        return;
    UpdateAmountTextValue(amount);
    // Price and level are asked of the manager instead of taken from the event, so the new level
    // must already be in place when the event is raised.
    UpdatePriceTextValue();
    UpdateLevelText();
}

void UpgradeUIController::Refresh() {
    // Without upgrades in the scene there is nothing to show: the row stays as content made it.
    const UpgradesManager* manager = UpgradesManager::Instance();
    if (!manager)
        return;
    UpdateAmountTextValue(manager->GetUpgradeAmount(upgradeName));
    UpdatePriceTextValue();
    UpdateLevelText();
    UpdateIconImage();
}

std::string UpgradeUIController::AmountText(float amount, bool whole) const {
    // The inversion comes before the percentage: an amount of 0.5 becomes 2, and with a base of 4
    // that shows as 50. An inverted amount of 0 becomes infinity and takes the undefined text
    // below.
    float v = invertAmountValue ? 1.0f / amount : amount;
    if (showAsPercent)
        v = v / basePercentValue * 100.0f;
    if (!std::isfinite(v))
        return std::string(Localize(undefinedAmountText));
    std::string out =
        whole && !invertAmountValue && !showAsPercent
            ? StringExtensions::FormatNumber(static_cast<std::int64_t>(std::lround(v)))
            : StringExtensions::FormatNumber(v);
    out += Localize(amountSubFix);
    return out;
}

void UpgradeUIController::UpdateAmountTextValue(float amount) {
    if (!upgradeCurrentAmountText)
        return;
    const UpgradesManager* manager = UpgradesManager::Instance();
    const UpgradeTypeData* upgrade = manager ? manager->GetUpgrade(upgradeName) : nullptr;
    _scratch = AmountText(amount, upgrade && upgrade->IsInteger());
    ShowText(upgradeCurrentAmountText.Get(), _scratch);
}

void UpgradeUIController::UpdatePriceTextValue() {
    if (!currentUpgradePriceText)
        return;
    const UpgradesManager* manager = UpgradesManager::Instance();
    // Assigning replaces the old label text that the last swap left in the scratch string;
    // appending would show it again.
    _scratch.assign(Localize(priceSubFix));
    _scratch += StringExtensions::FormatNumber(manager ? manager->GetUpgradePrice(upgradeName) : 0);
    ShowText(currentUpgradePriceText.Get(), _scratch);
}

void UpgradeUIController::UpdateLevelText() {
    if (!currentLevelText)
        return;
    const UpgradesManager* manager = UpgradesManager::Instance();
    _scratch.assign(Localize(levelSubFix));
    fmt::format_to(std::back_inserter(_scratch), " {}",
                   manager ? manager->GetUpgradeLevel(upgradeName) : 0);
    ShowText(currentLevelText.Get(), _scratch);
}

void UpgradeUIController::UpdateIconImage() {
    platform::ui::Image* image = iconImage.Get();
    if (!image)
        return;
    // When the atlas has no such sprite, the image keeps the one it has and the row logs a
    // warning.
    if (platform::ui::Sprite* sprite = UIAtlasController::SpriteFor(iconSpriteName))
        image->sprite = sprite;
    else
        world().log.Warning("Shop row '{}': no picture '{}' in the interface atlas", upgradeName,
                            iconSpriteName);
}

}  // namespace breakroom::game

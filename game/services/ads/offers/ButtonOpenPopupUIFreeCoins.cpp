/*
 * Turns a tap into a cash offer. The salary is read and the amount fixed when the popup opens, and
 * the text shown and the sum paid both pass through WholeCash, so the player gets exactly the
 * number that was displayed.
 */
#include "game/services/ads/offers/ButtonOpenPopupUIFreeCoins.h"

#include <cmath>
#include <limits>
#include <memory>

#include "game/economy/CurrencyController.h"
#include "game/economy/SalaryManager.h"
#include "game/foundation/HexColor.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationTags.h"
#include "game/ui/popup/WindowPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace breakroom::game {

namespace {

std::int32_t WholeCash(float amount) {
    // Written as a negated test so that NaN, for which every comparison is false, also gives 0
    // along with zero and negative amounts.
    if (!(amount > 0))
        return 0;
    const float floored = std::floor(amount);
    // The int32 maximum becomes 2147483648 as a float, one more than fits, so equality must be
    // caught as well; converting such a value would be undefined. Below the limit, 299.7 becomes
    // 299.
    if (floored >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(floored);
}

}  // namespace

std::int32_t ButtonOpenPopupUIFreeCoins::CurrentSalary() {
    // No salary manager in the scene: no salary to offer a share of.
    const SalaryManager* salary = SalaryManager::Instance();
    return salary ? salary->CurrentSalary() : 0;
}

std::string ButtonOpenPopupUIFreeCoins::AmountText(float amount) {
    return LocalizeFormat("${0}", {static_cast<std::int64_t>(WholeCash(amount))});
}

PopupData ButtonOpenPopupUIFreeCoins::PopupDataFor(float amount) const {
    const std::int32_t cash = WholeCash(amount);
    PopupData data = WindowPopup::RewardedVideoPopupData(
        std::string(Localize(LocalizationTags::FreecoinsTitleText)), AmountText(amount),
        std::string(Localize(LocalizationTags::ButtonGetText)), "Cash_Copy",
        RewardedVideoName::Free_Money, [cash] {
            // The sum was captured by value when the record was built, so a later salary change
            // does not alter it. The controller is looked up at payment time because it may be
            // gone by then.
            if (CurrencyController* cc = CurrencyController::Instance())
                cc->Add(cash, false);
        });
    data.middleDescriptionSettings.fontSize = 60;
    data.imageSettings.imageColor = platform::engine::Color::White();
    return data;
}

void ButtonOpenPopupUIFreeCoins::OpenPopup() {
    const float amount = OfferedAmount(CurrentSalary());
    WindowPopup* popup = WindowManager::Open<WindowPopup>();
    if (!popup)
        return;
    popup->Init(PopupDataFor(amount), false);
}

void ButtonOpenPopupUIFreeCoins::Awake() {
    if (!_button)
        _button = gameObject().GetComponent<platform::ui::Button>();
    platform::ui::Button* button = _button.Get();
    if (!button) {
        world().log.Error("ButtonOpenPopupUIFreeCoins on '{}' has no button to listen to",
                          gameObject().Path());
        return;
    }
    // Clears every listener already on the button, including those added by other code, so one tap
    // opens one popup.
    button->onClick.RemoveAll();
    button->onClick.Add([this] { OpenPopup(); });
}

}  // namespace breakroom::game

#pragma once
// ButtonOpenPopupUIFreeCoins: a button that offers cash for a rewarded video. Its tap opens the
// popup: "freecoins.title.text", the amount ("$300": `_percentOfSalary` of the weekly salary,
// rounded down), the "Cash_Copy" picture and the watch button ("button.get.text"), pressable
// while a video is available. Watching to the reward pays the amount worked out when the
// popup opened, once, and closes the popup; a video that ends otherwise only closes it.

#include <cstdint>
#include <string>

#include "game/ui/popup/PopupData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

namespace breakroom::game {

class ButtonOpenPopupUIFreeCoins : public platform::engine::Component {
public:
    // Editor-set; an unset button is the one on this object.
    platform::engine::Ref<platform::ui::Button> _button;
    float _percentOfSalary = 0.3f;

    void OpenPopup();
    // The offer for a weekly salary, as a float, and the popup's text of it.
    float OfferedAmount(std::int32_t weeklySalary) const {
        return _percentOfSalary * static_cast<float>(weeklySalary);
    }
    static std::string AmountText(float amount);
    // The popup record for an offer of `amount` (its watch action pays it).
    PopupData PopupDataFor(float amount) const;
    // The weekly salary the offer is worked out from.
    static std::int32_t CurrentSalary();

protected:
    void Awake() override;
};

}  // namespace breakroom::game

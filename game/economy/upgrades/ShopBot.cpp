/*
 * Plays one visit to the shop as a small state machine. Start draws whether to go at all; Update
 * then taps the menu's Shop button, buys from the rows and taps Close, which ends the visit.
 * Anything that makes the visit impossible on the way in, such as a missing window or button, also
 * leads to Done, and Update does nothing from then on.
 */
#include "game/economy/upgrades/ShopBot.h"

#include <vector>

#include "game/economy/CurrencyController.h"
#include "game/economy/upgrades/UpgradeUIController.h"
#include "game/economy/upgrades/UpgradesManager.h"
#include "game/economy/upgrades/WindowShop.h"
#include "game/flow/MinigameBots.h"
#include "game/ui/screens/ScreenBot.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"

namespace breakroom::game {

namespace {
constexpr std::string_view kMenuScene = "Menu";

// Returns the first button under the root whose object has exactly this name, or null. The scene's
// object names matter here: without a "Shop" button the visit is dropped, and without a "Close"
// button the bot has nothing to tap once it is finished buying.
platform::ui::Button* ButtonNamed(platform::engine::SceneObject& root, std::string_view name) {
    std::vector<platform::ui::Button*> buttons;
    root.GetComponentsInChildren<platform::ui::Button>(buttons, false);
    for (platform::ui::Button* b : buttons) {
        if (b->gameObject().name() == name)
            return b;
    }
    return nullptr;
}
}  // namespace

ShopBot& ShopBot::Attach(platform::engine::World& world) {
    return platform::pointer::AttachBot<ShopBot>(world, "Shop Bot");
}

void ShopBot::Start() {
    if (world().scenes().activeSceneName() != kMenuScene) {
        _phase = Phase::Done;
        return;
    }
    // The draw is compared with the chance directly: at 0.35, a draw of 0.2 goes to the shop and
    // one of 0.6 does not.
    _phase = world().random.Value() < shopChance ? Phase::ToShop : Phase::Done;
}

platform::ui::Button* ShopBot::NextInShop(WindowShop& shop) {
    const CurrencyController* cash = CurrencyController::Instance();
    const UpgradesManager* manager = UpgradesManager::Instance();
    // Without a balance or a manager, or once the visit's limit is reached, the choice falls
    // through to Close.
    if (cash && manager && _boughtThisVisit < maxPurchases) {
        std::vector<UpgradeUIController*> rows;
        shop.gameObject().GetComponentsInChildren<UpgradeUIController>(rows, false);
        const std::int32_t money = cash->CurrentMoney();
        std::vector<platform::ui::Button*> affordable;
        for (UpgradeUIController* row : rows) {
            auto* button = row->gameObject().GetComponent<platform::ui::Button>();
            // A row whose key the manager does not know is dropped before its price is asked for.
            // A price equal to the balance still counts as affordable.
            if (button && manager->GetUpgrade(row->upgradeName) &&
                manager->GetUpgradePrice(row->upgradeName) <= money && CanPress(world(), *button))
                affordable.push_back(button);
        }
        if (!affordable.empty()) {
            const auto n = static_cast<std::int32_t>(affordable.size());
            // The draw is used directly as an index, so it relies on Range leaving out its upper
            // bound.
            return affordable[static_cast<std::size_t>(world().random.Range(0, n))];
        }
    }
    return ButtonNamed(shop.gameObject(), "Close");
}

void ShopBot::Update() {
    if (_phase == Phase::Done || _phase == Phase::Undecided)
        return;
    WindowShop* shop = world().FindFirstObjectByType<WindowShop>();
    if (!shop) {
        _phase = Phase::Done;
        return;
    }
    if (_phase == Phase::ToShop) {
        // Someone already pressing (the Play button, say) is on the way out of the menu: this
        // visit to the shop is off.
        const auto& input = world().Service<platform::ui::UIInput>();
        for (int id = 0; id < 16; ++id) {
            const platform::ui::PointerEventData* p = input.Pointer(id);
            // The bot's own pointer is left out of the check, or its own press would cancel the
            // visit.
            if (id != pointerId && p && p->pressed) {
                _phase = Phase::Done;
                return;
            }
        }
        platform::engine::SceneObject* canvas = world().FindObject("Canvas");
        platform::ui::Button* open = canvas ? ButtonNamed(*canvas, "Shop") : nullptr;
        if (!open) {
            _phase = Phase::Done;
            return;
        }
        // A covered button leaves the phase at ToShop, so the next Update tries again, starting
        // with the check for other pointers.
        if (!CanPress(world(), *open))
            return;
        // A quick tap (down and up in one frame), so nothing else is pressed in between.
        TapNow(*open);
        _phase = Phase::InShop;
        _boughtThisVisit = 0;
        ++_visits;
        return;
    }
    // In the shop: one tap after each reaction time.
    if (!shop->IsOpen())
        return;
    if (!Reacted())
        return;
    platform::ui::Button* next = NextInShop(*shop);
    if (!next || !CanPress(world(), *next))
        return;
    // Read before the tap, so the next phase does not depend on what the tap does to the button.
    const bool closing = next->gameObject().name() == "Close";
    TapNow(*next);
    if (closing) {
        _phase = Phase::Done;
    } else {
        // Counted per tap on a row; with a limit of 3, the fourth choice of the visit is Close.
        ++_boughtThisVisit;
        ++_purchases;
    }
}

void RegisterShopBot(MinigameBots& bots) {
    bots.AddScreenBot(
        "shop", [](platform::engine::World& world, const BotSettings&) { ShopBot::Attach(world); });
}

}  // namespace breakroom::game

#pragma once
// ShopBot: goes shopping the way a player would, on the menu. When the menu comes up it decides
// (with the world's Random, `shopChance`) whether to visit the shop this time; if so it taps the
// menu's Shop button as soon as nothing covers it (unless another finger is pressing something
// by then, on its way out of the menu). In the shop, after a reaction time each, it taps the buy
// button of a row the balance covers (drawn among them), at most `maxPurchases` per visit, and
// taps the shop's Close button when nothing more is affordable. All taps go through the pointer
// feed. Registered as the autoplay's screen bot "shop".

#include "platform/pointer/TapBot.h"

namespace breakroom::platform::ui {
class Button;
}

namespace breakroom::game {

class MinigameBots;
class WindowShop;

void RegisterShopBot(MinigameBots& bots);

class ShopBot : public platform::pointer::TapBot {
public:
    ShopBot() {
        reactionSeconds = {0.3f, 0.7f};
        pointerId = 8;
    }

    float shopChance = 0.35f;
    int maxPurchases = 3;

    int visits() const { return _visits; }
    int purchases() const { return _purchases; }

    // A bot on a new object of the world's active scene, unless one is there already.
    static ShopBot& Attach(platform::engine::World& world);

protected:
    void Start() override;
    void Update() override;

private:
    enum class Phase { Undecided, ToShop, InShop, Done };
    // The next button to tap in the shop: an affordable row's, else Close.
    platform::ui::Button* NextInShop(WindowShop& shop);

    Phase _phase = Phase::Undecided;
    int _visits = 0;
    int _purchases = 0;
    int _boughtThisVisit = 0;
};

}  // namespace breakroom::game

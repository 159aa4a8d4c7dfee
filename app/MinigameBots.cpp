// The one list of minigame bots: each minigame with a bot adds its registration here (see
// "Add a minigame" in docs/content.md).

#include "game/flow/MinigameBots.h"
#include "app/GameWorld.h"
#include "game/economy/upgrades/ShopBot.h"
#include "game/minigames/bomb/BombBot.h"
#include "game/minigames/dodgeball/DodgeballBot.h"
#include "game/minigames/papertoss/PaperTossBot.h"
#include "game/minigames/staplestack/StapleStackBot.h"
#include "game/services/ads/AdBot.h"
#include "game/ui/leaderboard/LeaderboardBot.h"
#include "game/ui/popup/PopupBot.h"
#include "game/ui/screens/ScreenBot.h"

namespace breakroom::app {

void RegisterMinigameBots(platform::engine::World& world) {
    auto& bots = game::MinigameBots::Of(world);
    game::RegisterDodgeballBot(bots);
    game::RegisterPopupBot(bots);
    game::RegisterLeaderboardBot(bots);
    game::RegisterScreenBot(bots);
    game::RegisterAdBot(bots);
    game::RegisterShopBot(bots);
    game::RegisterPaperTossBot(bots);
    game::RegisterBombBot(bots);
    game::RegisterStapleStackBot(bots);
}

}  // namespace breakroom::app

/*
 * Ties string names to the members and types of Staple Stack, so that content can refer to them.
 * Each Describe overload lists one component's public settings, and for the game its events and
 * operations too; the registration function then enters both components in the world's type
 * registry. The strings are separate from the C++ identifiers, so a member can be renamed freely
 * as long as its string stays the same.
 */
#include "game/minigames/staplestack/ContentKinds.h"

#include "game/flow/SimpleMinigame.h"
#include "game/flow/TimerController.h"
#include "game/minigames/scoreboard/BaseScoreBoardController.h"
#include "game/minigames/staplestack/StapleStackBot.h"
#include "game/minigames/staplestack/StapleStackGame.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

void Describe(TypeBuilder<StapleStackGame>& b);
void Describe(TypeBuilder<StapleStackBot>& b);

void Describe(TypeBuilder<StapleStackGame>& b) {
    using G = StapleStackGame;
    // playerName and playerNameColor are inherited, not declared by StapleStackGame itself. Run
    // state such as the score and the reload countdown isn't listed. StapleStackGame never calls
    // EndRound on its own, so a round lasts until something outside calls it, which this named
    // operation makes possible.
    b.Field("playerName", &G::playerName)
        .Field("playerNameColor", &G::playerNameColor)
        .Field("arm", &G::arm)
        .Field("heldStaple", &G::heldStaple)
        .Field("stack", &G::stack)
        .Field("stapleTemplate", &G::stapleTemplate)
        .Field("timer", &G::timer)
        .Field("minigame", &G::minigame)
        .Field("swingDegrees", &G::swingDegrees)
        .Field("dropSeconds", &G::dropSeconds)
        .Field("reloadSeconds", &G::reloadSeconds)
        .Field("stapleHeight", &G::stapleHeight)
        .Field("visibleStaples", &G::visibleStaples)
        .Field("goodTolerance", &G::goodTolerance)
        .Field("perfectTolerance", &G::perfectTolerance)
        .Field("perfectPoints", &G::perfectPoints)
        .Field("opponents", &G::opponents)
        .Field("firstLevel", &G::firstLevel)
        .Field("levelSwingPeriods", &G::levelSwingPeriods)
        .Field("levelOpponentRates", &G::levelOpponentRates)
        .Field("roundSeconds", &G::roundSeconds)
        .Field("onLanded", &G::onLanded)
        .Field("onMissed", &G::onMissed)
        .Field("onWon", &G::onWon)
        .Field("onLost", &G::onLost)
        .Operation("Drop", &G::Drop)
        .Operation("EndRound", &G::EndRound);
}

void Describe(TypeBuilder<StapleStackBot>& b) {
    // `game` may be left unset, since the bot's Update then looks for a StapleStackGame in the
    // world. An out-of-range `skill` is tolerated because the bot reads it through Skill().
    b.Field("skill", &StapleStackBot::skill)
        .Field("pointerId", &StapleStackBot::pointerId)
        .Field("game", &StapleStackBot::game)
        .Field("reactionSeconds", &StapleStackBot::reactionSeconds)
        .Field("timingError", &StapleStackBot::timingError);
}

void RegisterStapleStackContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<StapleStackGame>("StapleStackGame");
    kinds.RegisterComponent<StapleStackBot>("StapleStackBot");
}

}  // namespace breakroom::game

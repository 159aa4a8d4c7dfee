/*
 * Enters a minigame's competitors in the scene's ScoreBoardManager: the player first, then the
 * opponents. The order matters because adding the player runs Initialize, which clears the table.
 * `totalPlayers` has to include the player: four enemies need 5.
 */
#include "game/minigames/scoreboard/BaseScoreBoardController.h"
#include "game/localization/LocalizationManager.h"

#include "game/minigames/scoreboard/NameController.h"
#include "game/minigames/scoreboard/ScoreBoardManager.h"

namespace breakroom::game {

void BaseScoreBoardController::AddPlayerToScoreBoard(std::int32_t playerID,
                                                     std::int32_t totalPlayers) {
    ScoreBoardManager* manager = ScoreBoardManager::Instance();
    if (!manager) {
        world().log.Error("{}: no ScoreBoardManager in the scene", gameObject().name());
        return;
    }
    // The result is ignored: with a count below 1 the manager logs an error and keeps its earlier
    // state.
    manager->Initialize(totalPlayers);
    // The player's name may be a tag of the localization table ("player.you.text").
    manager->AddCompetitor(playerID, std::string(Localize(playerName)), playerNameColor, true);
}

void BaseScoreBoardController::AddEnemies(const std::vector<std::int32_t>& enemies) {
    ScoreBoardManager* manager = ScoreBoardManager::Instance();
    if (!manager) {
        world().log.Error("{}: no ScoreBoardManager in the scene", gameObject().name());
        return;
    }
    NameController* names = NameController::Instance();
    const auto total = static_cast<std::int32_t>(enemies.size());
    for (std::int32_t k = 0; k < total; ++k) {
        // Without a NameController the opponents still get their places, in the default colour and
        // with empty names.
        platform::engine::Color color =
            names ? names->GetRandomColor() : NameController::kDefaultColor;
        std::string name = names ? names->GetRandomName(k, total) : std::string();
        manager->AddCompetitor(enemies[static_cast<std::size_t>(k)], std::move(name), color, false);
    }
}

}  // namespace breakroom::game

/*
 * Supplies opponents' names and colours from lists loaded on waking. GetRandomName divides the
 * names into equal slices, one per opponent, and draws within the slice; GetRandomColor draws from
 * the whole list, so colours can repeat.
 */
#include "game/minigames/scoreboard/NameController.h"

#include <cmath>
#include <string_view>

#include "game/foundation/RandomSelection.h"
#include "game/minigames/dodgeball/PlayerIdentities.h"

namespace breakroom::game {

void NameController::Awake() {
    LoadNames();
}

void NameController::LoadNames() {
    enemyNames.clear();
    if (enemyNamesTextAsset.empty()) {
        if (PlayerIdentities* identities = PlayerIdentities::Instance()) {
            for (const PlayerIdentity& id : identities->identities)
                enemyNames.push_back(id.playerName);
        }
        return;
    }
    std::string_view text = enemyNamesTextAsset;
    for (;;) {
        // Empty pieces are kept: "A;B;" gives "A", "B" and an empty name.
        std::size_t cut = text.find(';');
        enemyNames.emplace_back(text.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        text.remove_prefix(cut + 1);
    }
}

std::string NameController::GetRandomName(std::int32_t enemyIndex, std::int32_t totalEnemies) {
    if (enemyNames.empty())
        LoadNames();
    if (totalEnemies <= 0 || enemyIndex < 0 || enemyIndex >= totalEnemies || enemyNames.empty())
        return {};
    // Rounded down: 10 names for 3 opponents make slices of 3, so opponent 1 draws from names 3 to
    // 5 and name 9 goes unused. With fewer names than opponents the slice is 0 and the first name
    // is returned for each index.
    const auto bucket = static_cast<std::int32_t>(
        std::floor(static_cast<float>(enemyNames.size()) / static_cast<float>(totalEnemies)));
    const std::int32_t low = enemyIndex * bucket;
    const std::int32_t index = bucket > 0 ? world().random.Range(low, low + bucket) : low;
    if (index < 0 || static_cast<std::size_t>(index) >= enemyNames.size())
        return {};
    return enemyNames[static_cast<std::size_t>(index)];
}

platform::engine::Color NameController::GetRandomColor() {
    if (nameColors.empty())
        return kDefaultColor;
    return PickRandom(nameColors, world().random);
}

}  // namespace breakroom::game

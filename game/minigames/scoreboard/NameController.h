#pragma once
// NameController: hands out the names and name colours of computer opponents. The names come
// from `enemyNamesTextAsset` (names separated by ";"), or, when that is empty, from the
// "Player Identities" list; they are loaded when the controller wakes and again whenever the
// list is found empty. Each of `totalEnemies` opponents draws from its own slice of the list,
// so the opponents of one board never share a name while there are enough names.

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

class NameController : public LazySingleton<NameController> {
public:
    // The colour given when there are no name colours.
    static constexpr platform::engine::Color kDefaultColor = platform::engine::Color::White();

    std::string enemyNamesTextAsset;
    std::vector<platform::engine::Color> nameColors;
    std::vector<std::string> enemyNames;

    // A name from opponent `enemyIndex`'s slice; "" with no opponents, no names or an index
    // past the last opponent.
    std::string GetRandomName(std::int32_t enemyIndex, std::int32_t totalEnemies);
    platform::engine::Color GetRandomColor();
    void LoadNames();

protected:
    void Awake() override;
};

}  // namespace breakroom::game

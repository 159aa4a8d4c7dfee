#pragma once
// EnemiesData: the catalogue of enemy characters the dodgeball match draws its opponent from,
// a data asset made in the editor.

#include <vector>

#include "game/minigames/dodgeball/EnemyData.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace breakroom::game {

class EnemyCompetitor;

class EnemiesData : public platform::engine::DataAsset {
public:
    std::vector<EnemyData> EnemyDatas;

    // Instantiates a uniformly random row's template (the world's Random) at `worldPosition`
    // with identity rotation, and returns the EnemyCompetitor on the new root. nullptr when the
    // catalogue is empty (logged), the template is missing (TemplateReference's debug warning),
    // or the new root carries no EnemyCompetitor (the object stays in the scene).
    EnemyCompetitor* SpawnRandomEnemy(platform::engine::Vec3 worldPosition) const;
    // The same at the template's own stored placement.
    EnemyCompetitor* SpawnRandomEnemy() const;

private:
    const EnemyData* PickRow() const;
};

}  // namespace breakroom::game

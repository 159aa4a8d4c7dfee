/*
 * Turns the enemy catalogue into a live opponent. Both SpawnRandomEnemy overloads take a row from
 * PickRow, instantiate its template and look up the EnemyCompetitor on the result. A null result
 * at one step ends the spawn with nullptr, so callers have to check what they get.
 */
#include "game/minigames/dodgeball/EnemiesData.h"

#include "game/foundation/RandomSelection.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::engine::Quat;
using platform::engine::SceneObject;
using platform::engine::Vec3;
using platform::engine::World;

// The returned pointer refers into EnemyDatas itself, so it holds only until that vector is
// changed.
const EnemyData* EnemiesData::PickRow() const {
    if (EnemyDatas.empty()) {
        if (World* world = World::Current())
            world->log.Error("EnemiesData '{}' has no enemies to spawn", name());
        return nullptr;
    }
    return &PickRandom(EnemyDatas);
}

EnemyCompetitor* EnemiesData::SpawnRandomEnemy(Vec3 worldPosition) const {
    const EnemyData* row = PickRow();
    if (!row)
        return nullptr;
    SceneObject* spawned = row->Template.Instantiate(worldPosition);
    if (!spawned)
        return nullptr;
    // Replaces whatever rotation the template brought with it.
    spawned->transform().SetRotation(Quat::Identity());
    return spawned->GetComponent<EnemyCompetitor>();
}

EnemyCompetitor* EnemiesData::SpawnRandomEnemy() const {
    const EnemyData* row = PickRow();
    if (!row)
        return nullptr;
    SceneObject* spawned = row->Template.Instantiate();
    return spawned ? spawned->GetComponent<EnemyCompetitor>() : nullptr;
}

}  // namespace breakroom::game

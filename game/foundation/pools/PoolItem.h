#pragma once
// One named item of the ObjectPooler: copies of an object template made up front and handed
// out again and again. A copy is in use exactly while it is active in the scene; users give it
// back by hiding it. A plain record set by content; the pooler runs its operations.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace breakroom::game {

struct PoolItem {
    std::string itemName;
    platform::engine::Ref<platform::engine::ObjectTemplate> objectToPool;
    int amountToPool = 0;       // copies made up front
    bool shouldExpand = false;  // whether a request may add a copy when all are in use
    // Runs on every new copy (may be empty).
    std::function<void(platform::engine::SceneObject&)> InstanceInitCallback;
    // The copies in creation order. Copies destroyed by someone else are dropped.
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> _pool;

    // The number of copies that still exist.
    int Count() const;

    // Makes `amountToPool` hidden copies, roots of the active scene.
    void PopulatePool(platform::engine::World& world);
    // The first copy that is not active in the scene, set to `activeState`; when all are in
    // use, a new copy when `shouldExpand`, else nullptr. A copy handed out with `activeState`
    // false stays free for the next request.
    platform::engine::SceneObject* GetObject(platform::engine::World& world, bool activeState);
    // Hides every copy that is active.
    void DisableAll();

private:
    platform::engine::SceneObject* MakeCopy(platform::engine::World& world, bool activeState);
};

}  // namespace breakroom::game

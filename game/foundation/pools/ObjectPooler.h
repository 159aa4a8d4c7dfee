#pragma once
// The scene's general pool: named items (PoolItem), each a list of copies of an object
// template made when the pooler is created. Coin bursts and looping sound sources come from
// here. Found, not created: ObjectPooler::Instance() is the first active pooler in the loaded
// scenes.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "game/foundation/pools/IPoolable.h"
#include "game/foundation/pools/ObjectPoolItems.h"
#include "game/foundation/pools/PoolItem.h"

namespace breakroom::game {

class ObjectPooler : public LazySingleton<ObjectPooler> {
public:
    // Set by content; read once, when the pooler is created.
    std::vector<PoolItem> itemsToPool;
    // The live items by name: those of `itemsToPool` and those added by AddPoolItems.
    std::map<std::string, PoolItem, std::less<>> pooledItemsList;

    // Populates every item of `itemsToPool` in order and files it under its name. A second
    // item of a name already filed is an error of the content: logged, and not populated.
    void CreateObjectPool();

    // A copy of the named item set to `activeState` (see PoolItem::GetObject), or nullptr:
    // none free in a non-expanding item, or no item of that name (logged as an error).
    platform::engine::SceneObject* GetPooledObject(std::string_view itemName,
                                                   bool activeState = true);
    // The same, then placed at the world position.
    platform::engine::SceneObject* GetPooledObject(std::string_view itemName,
                                                   platform::engine::Vec3 position,
                                                   bool activeState = true);
    // The same, then given the world position and rotation of `at`.
    platform::engine::SceneObject* GetPooledObject(std::string_view itemName,
                                                   const platform::engine::Transform& at,
                                                   bool activeState = true);
    platform::engine::SceneObject* GetPooledObject(ObjectPoolItems item, bool activeState = true) {
        return GetPooledObject(ToString(item), activeState);
    }
    platform::engine::SceneObject* GetPooledObject(ObjectPoolItems item,
                                                   platform::engine::Vec3 position,
                                                   bool activeState = true) {
        return GetPooledObject(ToString(item), position, activeState);
    }
    platform::engine::SceneObject* GetPooledObject(ObjectPoolItems item,
                                                   const platform::engine::Transform& at,
                                                   bool activeState = true) {
        return GetPooledObject(ToString(item), at, activeState);
    }
    // The component of kind T on a copy, or nullptr (also when the copy has none).
    template <typename T>
    T* GetPooledObject(std::string_view itemName, bool activeState = true) {
        platform::engine::SceneObject* o = GetPooledObject(itemName, activeState);
        return o ? o->GetComponent<T>() : nullptr;
    }
    template <typename T>
    T* GetPooledObject(ObjectPoolItems item, bool activeState = true) {
        return GetPooledObject<T>(ToString(item), activeState);
    }

    // The index of the item in `itemsToPool`, or -1.
    int GetItemIndex(std::string_view itemName) const;
    void DisablePooled(std::string_view itemName);
    void DisableAllPooled();
    // The number of copies of the item, 0 when there is no such item.
    int GetPooledObjectQuantity(std::string_view itemName) const;
    // Adds an expanding item of `qty` copies for each poolable whose name is not an item yet;
    // each new copy is given to the poolable's Init (while the poolable, when it is an engine
    // object, still exists).
    void AddPoolItems(std::span<IPoolable* const> poolables, int qty);

protected:
    void Awake() override { CreateObjectPool(); }

private:
    PoolItem* Find(std::string_view itemName);
};

}  // namespace breakroom::game

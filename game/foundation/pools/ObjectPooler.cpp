/*
 * Hands out copies of scene objects by item name. Each request looks the name up in
 * `pooledItemsList` and leaves finding or making a copy to the PoolItem filed there; the overloads
 * that take a place move the copy afterwards. `itemsToPool` is only the list set by content and
 * requests do not read it, so an item must first be filed by CreateObjectPool or AddPoolItems.
 * Copies come back by being hidden rather than through a return call, and DisablePooled and
 * DisableAllPooled hide them in bulk.
 */
#include "game/foundation/pools/ObjectPooler.h"

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::SceneObject;

void ObjectPooler::CreateObjectPool() {
    for (const PoolItem& item : itemsToPool) {
        if (pooledItemsList.contains(item.itemName)) {
            world().log.Error("Pool item '{}' on '{}' is listed twice; only the first is pooled",
                              item.itemName, gameObject().Path());
            continue;
        }
        auto [it, added] = pooledItemsList.emplace(item.itemName, item);
        // The filed item is a copy of the content's record, so references already in its `_pool`
        // would come along; clearing them leaves only the copies made here.
        it->second._pool.clear();
        it->second.PopulatePool(world());
    }
}

PoolItem* ObjectPooler::Find(std::string_view itemName) {
    // `std::less<>` lets the map be searched with a string_view. Map nodes do not move, so the
    // returned pointer stays good while other items are added.
    auto it = pooledItemsList.find(itemName);
    return it == pooledItemsList.end() ? nullptr : &it->second;
}

SceneObject* ObjectPooler::GetPooledObject(std::string_view itemName, bool activeState) {
    if (PoolItem* item = Find(itemName))
        return item->GetObject(world(), activeState);
    world().log.Error(
        "Item with this name: {} not found. Compare the assigned name and the name being passed",
        itemName);
    return nullptr;
}

SceneObject* ObjectPooler::GetPooledObject(std::string_view itemName,
                                           platform::engine::Vec3 position, bool activeState) {
    // The copy has already been switched to `activeState` when it is moved, so code run by the
    // activation still sees the earlier position.
    SceneObject* o = GetPooledObject(itemName, activeState);
    if (o)
        o->transform().SetPosition(position);
    return o;
}

SceneObject* ObjectPooler::GetPooledObject(std::string_view itemName,
                                           const platform::engine::Transform& at,
                                           bool activeState) {
    // Read before the request: handing out a copy may run callbacks that move `at`.
    const platform::engine::Vec3 position = at.position();
    const platform::engine::Quat rotation = at.rotation();
    SceneObject* o = GetPooledObject(itemName, activeState);
    if (o)
        o->transform().SetPositionAndRotation(position, rotation);
    return o;
}

int ObjectPooler::GetItemIndex(std::string_view itemName) const {
    // Searches the content's list only, so an item added by AddPoolItems gives -1 although it can
    // be requested.
    for (std::size_t i = 0; i < itemsToPool.size(); ++i) {
        if (itemsToPool[i].itemName == itemName)
            return static_cast<int>(i);
    }
    return -1;
}

void ObjectPooler::DisablePooled(std::string_view itemName) {
    if (PoolItem* item = Find(itemName))
        item->DisableAll();
}

void ObjectPooler::DisableAllPooled() {
    for (auto& [name, item] : pooledItemsList)
        item.DisableAll();
}

int ObjectPooler::GetPooledObjectQuantity(std::string_view itemName) const {
    auto it = pooledItemsList.find(itemName);
    return it == pooledItemsList.end() ? 0 : it->second.Count();
}

void ObjectPooler::AddPoolItems(std::span<IPoolable* const> poolables, int qty) {
    for (IPoolable* poolable : poolables) {
        if (!poolable)
            continue;
        std::string name = poolable->name();
        // This also covers two poolables of one name in the same call: the first is pooled and the
        // second is passed over without a message.
        if (pooledItemsList.contains(name))
            continue;
        // A poolable that is a component or asset may be destroyed while its item lives on;
        // the item must not call into it then.
        Ref<platform::engine::Object> alive(dynamic_cast<platform::engine::Object*>(poolable));
        // Tells a poolable that was never an engine object from one that has since been destroyed,
        // as `alive` is empty in both cases. The first kind is always called, so it must outlive
        // the item's last new copy.
        const bool tracked = alive.IsValid();
        PoolItem item{
            .itemName = name,
            .objectToPool = Ref<platform::engine::ObjectTemplate>(poolable->GetTemplate()),
            .amountToPool = qty,
            .shouldExpand = true,
            .InstanceInitCallback =
                [poolable, alive, tracked](SceneObject& copy) {
                    if (!tracked || alive)
                        poolable->Init(copy);
                },
        };
        auto [it, added] = pooledItemsList.emplace(std::move(name), std::move(item));
        it->second.PopulatePool(world());
    }
}

}  // namespace breakroom::game

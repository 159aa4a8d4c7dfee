/*
 * Makes and recycles the copies of one pooled object. GetObject looks through `_pool` for a copy
 * to reuse, while MakeCopy adds one, either up front through PopulatePool or on demand when the
 * item may expand. There is no separate list of copies in use: the active state of each copy is
 * the only record.
 */
#include "game/foundation/pools/PoolItem.h"

#include <algorithm>

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::World;

int PoolItem::Count() const {
    return static_cast<int>(std::count_if(_pool.begin(), _pool.end(),
                                          [](const Ref<SceneObject>& o) { return o.IsValid(); }));
}

SceneObject* PoolItem::MakeCopy(World& world, bool activeState) {
    const platform::engine::ObjectTemplate* tmpl = objectToPool.Get();
    if (!tmpl) {
        world.log.Error("Pool item '{}' has no object to pool", itemName);
        return nullptr;
    }
    SceneObject* copy = world.Instantiate(*tmpl);
    if (!copy)
        return nullptr;  // the world logged why
    // Made again each time the pooler is created, so never written back with the scene.
    copy->SetGenerated(true);
    Ref<SceneObject> keep(copy);
    if (InstanceInitCallback)
        InstanceInitCallback(*copy);
    // The callback may have destroyed the copy; it is then neither activated nor filed.
    if (!keep)
        return nullptr;
    copy->SetActive(activeState);
    _pool.emplace_back(*copy);
    return copy;
}

void PoolItem::PopulatePool(World& world) {
    for (int i = 0; i < amountToPool; ++i)
        MakeCopy(world, false);
}

SceneObject* PoolItem::GetObject(World& world, bool activeState) {
    // Dropping dead references first lets the loop use each pointer without a null check.
    std::erase_if(_pool, [](const Ref<SceneObject>& o) { return !o.IsValid(); });
    for (const Ref<SceneObject>& ref : _pool) {
        SceneObject* o = ref.Get();
        if (!o->activeInHierarchy()) {
            // Activation may run callbacks that change `_pool`, so the function returns at once
            // and does not continue the loop over it.
            o->SetActive(activeState);
            return o;
        }
    }
    return shouldExpand ? MakeCopy(world, activeState) : nullptr;
}

void PoolItem::DisableAll() {
    // Hiding may run callbacks that reach the pool; walk a copy of it.
    const std::vector<Ref<SceneObject>> copies = _pool;
    for (const Ref<SceneObject>& ref : copies) {
        if (SceneObject* o = ref.Get(); o && o->activeInHierarchy())
            o->SetActive(false);
    }
}

}  // namespace breakroom::game

/*
 * Keeps one ring queue per item name and recycles objects through them. Awake prepares the queues
 * and instantiates the copies, Enqueue puts an object in, and SpawnItem takes one out and sets its
 * placement and velocity. An object handed out is no longer held by its queue, so it can be reused
 * only after Enqueue receives it again. Queues are found by a linear search on the name.
 */
#include "game/minigames/gadgets/ObjectSpawner.h"

#include "platform/engine/World.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace breakroom::game {

using platform::engine::Quat;
using platform::engine::SceneObject;
using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::physics2d::Rigidbody2D;

// A new queue has an empty ring, which counts as full, so it grows before the modulo below could
// divide by zero. Growing moves the entries out in queue order, starting at head, which is why
// head can go back to 0.
void ObjectSpawner::Queue::Push(SceneObject& o) {
    if (count == ring.size()) {
        // Full: unroll into a larger ring.
        std::vector<platform::engine::Ref<SceneObject>> grown;
        grown.reserve(ring.empty() ? 8 : ring.size() * 2);
        for (std::size_t i = 0; i < count; ++i)
            grown.push_back(std::move(ring[(head + i) % ring.size()]));
        // The spare slots must exist as elements, because ring.size() is the modulus and the
        // measure of being full.
        grown.resize(grown.capacity());
        ring = std::move(grown);
        head = 0;
    }
    // The back of the queue wraps round: with 8 slots, head 6 and count 3, the entry goes into
    // slot 1.
    ring[(head + count) % ring.size()] = platform::engine::Ref<SceneObject>(o);
    ++count;
}

SceneObject* ObjectSpawner::Queue::Pop() {
    while (count > 0) {
        SceneObject* o = ring[head].Get();
        ring[head].Reset();
        head = (head + 1) % ring.size();
        --count;
        // Gone or doomed objects are dropped for good and the loop tries the next, so count may
        // fall by more than one per call.
        if (o && !o->destroyQueued())
            return o;
    }
    return nullptr;
}

bool ObjectSpawner::Queue::Contains(const SceneObject& o) const {
    for (std::size_t i = 0; i < count; ++i) {
        if (ring[(head + i) % ring.size()].Get() == &o)
            return true;
    }
    return false;
}

ObjectSpawner::Queue* ObjectSpawner::Find(const std::string& name) {
    for (Queue& q : _queues) {
        if (q.name == name)
            return &q;
    }
    return nullptr;
}

const ObjectSpawner::Queue* ObjectSpawner::Find(const std::string& name) const {
    for (const Queue& q : _queues) {
        if (q.name == name)
            return &q;
    }
    return nullptr;
}

// The reference holds only until another queue is added, since push_back may move the whole
// vector. Awake uses it within a single pass of its loop.
ObjectSpawner::Queue& ObjectSpawner::Ensure(const std::string& name) {
    if (Queue* q = Find(name))
        return *q;
    _queues.push_back(Queue{name, {}, 0, 0});
    return _queues.back();
}

int ObjectSpawner::ReadyCount(const std::string& itemName) const {
    const Queue* q = Find(itemName);
    return q ? static_cast<int>(q->count) : 0;
}

void ObjectSpawner::Awake() {
    // Every queue first, so that the copies made below find theirs.
    for (const ObjectsData& row : objectsDataArray) {
        Queue& q = Ensure(row.name);
        // The sign is tested before the cast, as a negative quantity would turn into a huge size.
        // Sizing the ring here spares Push from growing it step by step.
        if (row.maxQuantity > 0 &&
            q.ring.size() < q.count + static_cast<std::size_t>(row.maxQuantity))
            q.ring.resize(q.count + static_cast<std::size_t>(row.maxQuantity));
    }
    for (const ObjectsData& row : objectsDataArray) {
        const platform::engine::ObjectTemplate* tmpl = row.objectTemplate.Get();
        if (!tmpl) {
            world().log.Warning(
                "ObjectSpawner on '{}': the row '{}' has no template; it makes "
                "nothing",
                gameObject().Path(), row.name);
            continue;
        }
        for (std::int32_t i = 0; i < row.maxQuantity; ++i) {
            platform::engine::InstantiateParams params;
            params.parent = &gameObject();
            SceneObject* copy = world().Instantiate(*tmpl, params);
            if (!copy)
                break;  // the template failed to build (logged); the next copies would too
            copy->SetGenerated(true);  // made again each time the spawner wakes
            copy->SetActive(false);
        }
    }
}

SceneObject* ObjectSpawner::SpawnItem(const std::string& itemName, bool activeState, Vec3 position,
                                      Quat rotation, Vec3 velocity) {
    Queue* q = Find(itemName);
    if (!q)
        return nullptr;
    SceneObject* o = q->Pop();
    if (!o)
        return nullptr;
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    o->SetActive(activeState);
    Rigidbody2D* rootBody = o->GetComponent<Rigidbody2D>();
    world().log.Info("Spawning item {} - Null body:{}", itemName, rootBody ? "False" : "True");
    const Vec2 v{velocity.x, velocity.y};
    if (rootBody) {
        rootBody->SetVelocity(v);
        return o;
    }
    // Without a body on the root, the bodies found below it are driven instead. Each gets the same
    // velocity and the same x and y; the vector is cleared first because it still holds the
    // previous spawn's pointers.
    _bodies.clear();
    o->GetComponentsInChildren(_bodies, false);
    for (Rigidbody2D* b : _bodies) {
        b->SetVelocity(v);
        b->SetPosition({position.x, position.y});
    }
    return o;
}

void ObjectSpawner::Enqueue(const std::string& itemName, SceneObject& object) {
    Queue* q = Find(itemName);
    if (!q) {
        world().log.Warning(
            "ObjectSpawner on '{}': '{}' came back as '{}', a name it has no "
            "queue for; it is not reused",
            gameObject().Path(), object.Path(), itemName);
        return;
    }
    // An object queued twice could be handed out again while still in use. The check walks the
    // whole queue, so its cost grows with the number of objects waiting.
    if (object.destroyQueued() || q->Contains(object))
        return;
    q->Push(object);
}

}  // namespace breakroom::game

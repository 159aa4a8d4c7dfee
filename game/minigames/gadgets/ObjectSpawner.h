#pragma once
// ObjectSpawner: the scene's pools of ready-made objects, by item name. When it wakes it makes
// `maxQuantity` copies of each row's template under itself and switches each off at once; the
// copies join their queue through their own EnqueueWhenDisabled (the template must carry one
// with the row's name), and every copy switched off later comes back the same way.
//
// SpawnItem hands out the next object of a name: placed, switched on or off, and moving. An
// empty or unknown queue hands out nothing and says nothing. Objects destroyed while queued are
// passed over, and an object already queued is not queued again.

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace breakroom::game {

struct ObjectsData {
    std::string name;
    platform::engine::Ref<platform::engine::ObjectTemplate> objectTemplate;
    std::int32_t maxQuantity = 700;
};

class ObjectSpawner : public LazySingleton<ObjectSpawner> {
public:
    std::vector<ObjectsData> objectsDataArray;

    // The object handed out, or nullptr when the name has none ready.
    platform::engine::SceneObject* SpawnItem(const std::string& itemName, bool activeState,
                                             platform::engine::Vec3 position,
                                             platform::engine::Quat rotation,
                                             platform::engine::Vec3 velocity);
    // Puts the object at the back of the name's queue; an unknown name is refused (logged).
    void Enqueue(const std::string& itemName, platform::engine::SceneObject& object);

    bool HasQueue(const std::string& itemName) const { return Find(itemName) != nullptr; }
    // Objects ready under the name (destroyed ones still counted until passed over).
    int ReadyCount(const std::string& itemName) const;

protected:
    void Awake() override;

private:
    // A ring of queued objects: pops and pushes allocate nothing once it has grown.
    struct Queue {
        std::string name;
        std::vector<platform::engine::Ref<platform::engine::SceneObject>> ring;
        std::size_t head = 0;
        std::size_t count = 0;
        void Push(platform::engine::SceneObject& o);
        platform::engine::SceneObject* Pop();
        bool Contains(const platform::engine::SceneObject& o) const;
    };
    Queue* Find(const std::string& name);
    const Queue* Find(const std::string& name) const;
    Queue& Ensure(const std::string& name);

    std::vector<Queue> _queues;
    std::vector<platform::physics2d::Rigidbody2D*> _bodies;  // reused by SpawnItem
};

}  // namespace breakroom::game

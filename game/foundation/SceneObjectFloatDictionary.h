#pragma once
// A number per scene object, in a map that keeps its pairs in order and saves as two lists
// (see SerializableDictionary). A key is the object's instance id with a reference to it: the
// pair stays findable and removable by its key after the object is destroyed, when the key's
// object reads as none.

#include <cstdint>
#include <functional>

#include "game/foundation/SerializableDictionary.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

struct SceneObjectKey {
    platform::engine::Ref<platform::engine::SceneObject> object;
    std::uint64_t id = 0;  // 0: no object

    SceneObjectKey() = default;
    SceneObjectKey(platform::engine::SceneObject* o) : object(o), id(o ? o->GetInstanceID() : 0) {}
    SceneObjectKey(platform::engine::SceneObject& o) : SceneObjectKey(&o) {}

    // The object, or nullptr once it is destroyed.
    platform::engine::SceneObject* Get() const { return object.Get(); }
    bool operator==(const SceneObjectKey& o) const { return id == o.id; }
};

struct SceneObjectKeyHash {
    std::size_t operator()(const SceneObjectKey& k) const {
        return std::hash<std::uint64_t>{}(k.id);
    }
};

using SceneObjectFloatDictionary =
    SerializableDictionary<SceneObjectKey, float, SceneObjectKeyHash>;

}  // namespace breakroom::game

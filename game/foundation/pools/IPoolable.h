#pragma once
// Something that brings its own pool item to the ObjectPooler (ObjectPooler::AddPoolItems):
// the template of its copies, the item's name, and what to do with each new copy.

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual platform::engine::ObjectTemplate* GetTemplate() = 0;
    virtual std::string name() const = 0;
    virtual void SetName(std::string name) = 0;
    // Runs on every copy made for this item, before it is hidden.
    virtual void Init(platform::engine::SceneObject& copy) = 0;
};

}  // namespace breakroom::game

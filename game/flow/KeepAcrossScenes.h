#pragma once
// Marks its object to survive scene loads, and can destroy later objects of the same name:
// once an object with a name has registered, every later one with that name is destroyed at
// creation, even after the first is gone (the names are kept for the whole process).

#include <string>
#include <vector>

#include "platform/engine/ClassState.h"
#include "platform/engine/World.h"

namespace breakroom::game {

class KeepAcrossScenes : public platform::engine::Component {
public:
    bool destroyIfPresent = false;

    static inline std::vector<std::string> Names;

    void DestroyIfNeeded();

protected:
    void Awake() override;

private:
    static inline platform::engine::ClassStateReset _reset{[] { Names.clear(); }};
};

// Destroys a list of components on request.
class DestroyComponents : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::engine::Component>> behaviours;

    // Destroys each listed component in order, then empties the list.
    void DestroyBehaviours();
};

}  // namespace breakroom::game

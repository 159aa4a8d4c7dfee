/*
 * Awake first makes the object survive scene loads, then settles whether its name is already
 * taken.
 */
#include "game/flow/KeepAcrossScenes.h"

#include <algorithm>

namespace breakroom::game {

using namespace platform::engine;

void KeepAcrossScenes::Awake() {
    world().scenes().DontDestroyOnLoad(gameObject());
    DestroyIfNeeded();
}

void KeepAcrossScenes::DestroyIfNeeded() {
    // With the flag off, the name is neither checked nor recorded.
    if (!destroyIfPresent)
        return;
    const std::string& name = gameObject().name();
    if (std::find(Names.begin(), Names.end(), name) != Names.end()) {
        world().Destroy(gameObject());
    } else {
        Names.push_back(name);
    }
}

void DestroyComponents::DestroyBehaviours() {
    for (auto& ref : behaviours) {
        // A reference that no longer leads to a component is skipped.
        if (Component* c = ref.Get())
            world().Destroy(*c);
    }
    behaviours.clear();
}

}  // namespace breakroom::game

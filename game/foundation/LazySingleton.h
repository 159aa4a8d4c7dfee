#pragma once
// Base of a manager component that exists once per scene and is found, never created:
// Instance() returns the first live, active component of kind T in the loaded scenes, looked
// up again whenever the one it remembered was destroyed. It may return nullptr; callers that
// can run without the manager check for it. Duplicates are not destroyed and nothing is
// marked to survive scene loads.

#include "platform/engine/ClassState.h"
#include "platform/engine/World.h"

namespace breakroom::game {

template <typename T>
class LazySingleton : public platform::engine::Component {
public:
    static T* Instance() {
        (void)&_reset;  // odr-use so the reset hook of this T is registered
        if (!_instance) {
            if (platform::engine::World* world = platform::engine::World::Current()) {
                _instance = platform::engine::Ref<T>(world->FindFirstObjectByType<T>());
            }
        }
        return _instance.Get();
    }

private:
    static inline platform::engine::Ref<T> _instance;
    static inline platform::engine::ClassStateReset _reset{[] { _instance.Reset(); }};
};

// Base of a data asset that exists once: Instance() loads every data asset of kind T from the
// built-in resources and keeps the first, or nullptr when there is none.
template <typename T>
class SingletonDataAsset : public platform::engine::DataAsset {
public:
    static T* Instance() {
        (void)&_reset;
        if (!_instance) {
            if (platform::engine::World* world = platform::engine::World::Current()) {
                auto all = world->resources.LoadAll<T>();
                _instance = platform::engine::Ref<T>(all.empty() ? nullptr : all.front());
            }
        }
        return _instance.Get();
    }

private:
    static inline platform::engine::Ref<T> _instance;
    static inline platform::engine::ClassStateReset _reset{[] { _instance.Reset(); }};
};

}  // namespace breakroom::game

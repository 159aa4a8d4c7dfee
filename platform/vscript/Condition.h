#pragma once
// Condition: a scripting condition answers true or false for a target (the scene object the
// script runs for; may be null). A check that fails throws ScriptError; whoever runs the
// condition logs it and treats the check as failed. Kinds are plain classes with public
// camelCase fields, registered by class name in the KindRegistry.

#include <memory>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace breakroom::platform::vscript {

class Condition {
public:
    virtual ~Condition() = default;
    virtual bool Check(engine::SceneObject* target) = 0;
};

// Conditions that must all hold; an empty list holds. Stops at the first that does not.
class ConditionList {
public:
    std::vector<std::unique_ptr<Condition>> conditions;

    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        conditions.push_back(std::move(owned));
        return ref;
    }

    // Throws what a failing condition throws. Empty slots are skipped.
    bool Check(engine::SceneObject* target) const {
        for (const auto& c : conditions) {
            if (c && !c->Check(target))
                return false;
        }
        return true;
    }
};

}  // namespace breakroom::platform::vscript

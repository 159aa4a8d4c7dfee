#pragma once
// Compares the number of direct children of `variable` (as a float) with `compareTo` (read
// for the target). `variable` must be set; without it the check fails.

#include "platform/engine/Object.h"
#include "platform/vscript/Condition.h"
#include "platform/vscript/Property.h"

namespace breakroom::game {

class ConditionCompareChildCount : public platform::vscript::Condition {
public:
    enum class Comparison : int {
        Equal = 0,         // approximately equal (the engine's float tolerance)
        EqualInteger = 1,  // equal once each is rounded to the nearest int, halves to even
        Less = 2,
        LessOrEqual = 3,
        Greater = 4,
        GreaterOrEqual = 5,
    };

    Comparison comparison = Comparison::Equal;
    platform::engine::Ref<platform::engine::SceneObject> variable;
    platform::vscript::NumberProperty compareTo = 0.0f;

    // Any other value of `comparison` gives false.
    bool Check(platform::engine::SceneObject* target) override;
};

}  // namespace breakroom::game

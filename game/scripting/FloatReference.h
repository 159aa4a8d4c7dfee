#pragma once
// A tuning float set in content: a constant, or the current value of a shared FloatVariable
// asset (read afresh on every access).

#include "game/scripting/FloatVariable.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

struct FloatReference {
    bool useConstant = true;
    float constantValue = 0;
    platform::engine::Ref<FloatVariable> variable;

    FloatReference() = default;
    FloatReference(float value) : constantValue(value) {}

    // `constantValue`, or the asset's Value; 0 (logged) when the asset is missing.
    float Value() const;
    operator float() const { return Value(); }
};

}  // namespace breakroom::game

#pragma once
// A tuning int set in content: a constant, or the current value of a shared IntVariable asset.

#include <cstdint>

#include "game/scripting/IntVariable.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

struct IntReference {
    bool useConstant = true;
    std::int32_t constantValue = 0;
    platform::engine::Ref<IntVariable> variable;

    IntReference() = default;
    IntReference(std::int32_t value) : constantValue(value) {}

    // `constantValue`, or the asset's Value; 0 (logged) when the asset is missing.
    std::int32_t Value() const;
    operator std::int32_t() const { return Value(); }
};

}  // namespace breakroom::game

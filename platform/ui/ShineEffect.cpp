/*
 * Advances a looping sweep: _location runs from 0 towards 1, then holds -1 during the delay.
 */
#include "platform/ui/ShineEffect.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace breakroom::platform::ui {

void ShineEffect::Update() {
    const float dt = ignoreTimeScale ? world().time.unscaledDeltaTime() : world().time.deltaTime();
    const float sweep = std::max(duration, 1e-3f);
    const float cycle = sweep + std::max(loopDelay, 0.0f);
    _elapsed += dt;
    // Removes whole cycles: 7.5 with a cycle of 3 leaves 1.5.
    if (_elapsed >= cycle)
        _elapsed -= cycle * static_cast<float>(static_cast<int>(_elapsed / cycle));
    _location = _elapsed < sweep ? _elapsed / sweep : -1.0f;
}

}  // namespace breakroom::platform::ui

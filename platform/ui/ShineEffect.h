#pragma once
// ShineEffect: a band of light that sweeps across the graphic on the same object, over and
// over while the effect is enabled (claim buttons, reward pictures). It keeps the sweep's
// position; a renderer draws the band there. Disabling it hides the band and starts the next
// sweep from the beginning.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace breakroom::platform::ui {

class ShineEffect : public engine::Component {
public:
    // Editor-set fields.
    engine::Color color{1, 1, 1, 0.6f};
    float width = 0.25f;   // of the band, as a share of the graphic's width
    float rotation = 135;  // degrees of the band against the horizontal
    float duration = 1;    // seconds of one sweep
    float loopDelay = 2;   // seconds between sweeps
    bool ignoreTimeScale = true;

    // 0 to 1 across the graphic while a sweep runs; negative between sweeps.
    float location() const { return _location; }
    bool sweeping() const { return isActiveAndEnabled() && _location >= 0; }
    // Starts a sweep now.
    void Play() {
        _elapsed = 0;
        _location = 0;
    }

protected:
    void OnEnable() override { Play(); }
    void OnDisable() override { _location = -1; }
    void Update() override;

private:
    float _elapsed = 0;
    float _location = -1;
};

}  // namespace breakroom::platform::ui

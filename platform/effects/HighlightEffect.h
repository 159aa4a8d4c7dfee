#pragma once
// HighlightEffect: an outline around an object (the ball the enemy is about to throw), switched
// on and off by game code. It writes "_OutlineWidth" (outlineWidth when on, 0 when off) and
// "_OutlineColor" into the property blocks of every renderer on its object and below it; the
// host draws an outline for a renderer whose "_OutlineWidth" is above 0. Other values in those
// blocks are kept, and no material is touched.
//
// Renderers added below the object later get the outline at the next change. A disabled
// effect shows no outline but keeps `highlighted`, and shows it again when re-enabled.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace breakroom::platform::render {
class Renderer;
}

namespace breakroom::platform::effects {

class HighlightEffect : public engine::Component {
public:
    // Whether the outline is asked for. Changing the field takes effect after the frame's
    // updates; SetHighlighted takes effect at once.
    bool highlighted = false;
    engine::Color outlineColor = engine::Color::Yellow();
    // Width of the outline, metres.
    float outlineWidth = 0.03f;

    void SetHighlighted(bool on);
    // Writes the current state into the renderers again (after changing colour or width).
    void Refresh() { Apply(); }
    // Whether an outline is shown now.
    bool isShown() const { return _shown; }

protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }
    void LateUpdate() override;

private:
    void Apply();

    bool _shown = false;
    bool _applied = false;  // the `highlighted` value last applied
    std::vector<render::Renderer*> _renderers;
    render::MaterialPropertyBlock _block;
};

}  // namespace breakroom::platform::effects

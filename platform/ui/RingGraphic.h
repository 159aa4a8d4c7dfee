#pragma once
// RingGraphic: a ring inside its rectangle (an ellipse band when the rectangle is not square)
// whose filled part, a share `progress` (0 to 1) of the way round from the start angle, is
// drawn in progressColor and the rest in the graphic's colour. Progress bars that circle an
// icon use it. Only the band takes hits.

#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace breakroom::platform::ui {

class RingGraphic : public Graphic {
public:
    // Editor-set fields.
    float progress = 0;  // held to 0..1 when drawn
    engine::Color progressColor = engine::Color::White();
    engine::Ref<Sprite> sprite;  // sampled across the rectangle; plain colour without one
    float thickness = 0.2f;      // band width as a share of the radius, 0 to 1
    float startAngle = 90;       // degrees anticlockwise from the right; 90 is the top
    bool clockwise = true;
    int segments = 64;  // for the whole circle; at least 8

    const Texture* mainTexture() const override;
    bool IsRaycastLocationValid(engine::Vec2 local) const override;

protected:
    void PopulateMesh(UIMesh& mesh) const override;
};

}  // namespace breakroom::platform::ui

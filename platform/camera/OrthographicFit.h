#pragma once
// OrthographicFit: keeps a width x height rectangle of the world (metres, centred on the
// camera's axis) in view of the orthographic Camera on its object, whatever the screen's
// shape: each frame (after the updates, before drawing) it sets the camera's orthographicSize to
// the larger of height / 2 and width / 2 / aspect. A 2D scene stays whole in portrait and landscape
// alike.

#include "platform/engine/Component.h"

namespace breakroom::platform::camera {

class OrthographicFit : public engine::Component {
public:
    float width = 10;
    float height = 10;

    // Fits now (each LateUpdate does this).
    void Fit();

protected:
    void LateUpdate() override { Fit(); }
};

}  // namespace breakroom::platform::camera

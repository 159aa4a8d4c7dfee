#pragma once
// The screen the game is shown on: its size in pixels and its density. The window host writes
// it when the window opens or changes size; the headless host and tests set it to what they
// need. Cameras turn viewport points into pixels with it, and the touch layer scales drags by
// its density.

#include "platform/engine/World.h"

namespace breakroom::platform::camera {

class Screen final : public engine::WorldService {
public:
    explicit Screen(engine::World& /*world*/) {}

    // Pixels; screen positions run from (0, 0) at the lower-left corner to (width, height).
    // A phone held upright, until a host says otherwise.
    int width = 1080;
    int height = 1920;
    // Dots per inch; 0 when the device does not say.
    float dpi = 0;
};

}  // namespace breakroom::platform::camera

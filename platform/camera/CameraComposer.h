#pragma once
// The composer of a virtual camera: the aim stage that turns the camera so that its look-at
// target sits at a chosen point of the screen. It goes on the virtual camera's own object;
// a virtual camera without one that has a look-at target keeps the target in the centre.

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

class CameraComposer : public engine::Component {
public:
    // Where the look-at target appears, in viewport fractions: (0.5, 0.5) is the centre,
    // (0, 0) the lower-left corner. Values outside 0..1 put the target off screen.
    engine::Vec2 screenPosition{0.5f, 0.5f};
};

}  // namespace breakroom::platform::camera

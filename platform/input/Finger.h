#pragma once
// Finger: one finger on the screen, as the touch layer tracks it from the frame it goes down
// to the frame it goes up. The mouse's primary button counts as finger 0. Positions are screen
// pixels from the lower-left corner.
//
// The Input service owns fingers and reuses their storage: a Finger& stays safe to read for as
// long as the world lives, but once its `up` frame has passed it may stand for a new finger.
// Compare `index` to tell fingers apart.

#include "platform/camera/Camera.h"
#include "platform/engine/Math.h"

namespace breakroom::platform::input {

using engine::Vec2;
using engine::Vec3;

struct Finger {
    // The finger's number as the host reports it (0 for the mouse).
    int index = 0;
    Vec2 startScreenPosition;
    Vec2 screenPosition;
    // Where it was on the previous frame (its start position on its first frame).
    Vec2 lastScreenPosition;
    // Seconds of unscaled time since it went down.
    float age = 0;
    // On the screen now.
    bool set = false;
    // Went down / went up in this frame. A finger is listed in the frame it goes up, then gone.
    bool down = false;
    bool up = false;
    // Made by the mouse rather than a touch.
    bool isMouse = false;

    // Pixels moved since the previous frame, and since it went down.
    Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    Vec2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }

    // The world points under the finger `distance` metres in front of `camera`.
    Vec3 GetWorldPosition(float distance, const camera::Camera& camera) const {
        return camera.ScreenToWorldPoint({screenPosition, distance});
    }
    Vec3 GetStartWorldPosition(float distance, const camera::Camera& camera) const {
        return camera.ScreenToWorldPoint({startScreenPosition, distance});
    }
};

}  // namespace breakroom::platform::input

#pragma once
// BombTapInput: turns taps on the screen into presses of the bomb's parts. Each finger (or the
// mouse) that goes down is cast as a ray from the camera through its point on the screen into
// the physics world; when the first collider it hits belongs to a BombPart (on its object or
// above it), that part is pressed. Nothing is pressed while `acceptTaps` is off.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::camera {
class Camera;
}
namespace breakroom::platform::input {
struct Finger;
}

namespace breakroom::game {

class BombPart;

class BombTapInput : public platform::engine::Component {
public:
    // The camera the rays start from; the main camera when unset.
    platform::engine::Ref<platform::camera::Camera> rayCamera;
    float maxDistance = 50;
    bool acceptTaps = true;

    void SetAcceptTaps(bool accept) { acceptTaps = accept; }
    // The part under a screen point, or nullptr.
    BombPart* PartAt(platform::engine::Vec2 screen) const;
    int Taps() const { return _taps; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFingerDown(platform::input::Finger& finger);
    platform::camera::Camera* RayCamera() const;

    bool _listening = false;
    platform::engine::ListenerToken _downToken = 0;
    int _taps = 0;
};

}  // namespace breakroom::game

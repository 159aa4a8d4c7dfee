#pragma once
// CameraShakeEnforcer: a short shake of one virtual camera of the camera rig. ShakeCamera raises
// the amplitude gain of the camera's noise stage and holds it for a while; when the time is up
// the gain drops to 0 and the camera is still again. A new shake during a running one starts
// over with the new strength and time.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::camera {
class VirtualCamera;
}  // namespace breakroom::platform::camera

namespace breakroom::game {

class CameraShakeEnforcer : public platform::engine::Component {
public:
    // The virtual camera to shake; it needs a noise stage (CameraNoise) on its object.
    platform::engine::Ref<platform::camera::VirtualCamera> m_vCam;
    // Amplitude gain and seconds of ShakeCamera().
    float f_intensity = 2;
    float f_time = 0.2f;
    // Seconds left of the running shake; 0 or less when none is running.
    float shaketimer = 0;

    void ShakeCamera();
    void ShakeCamera(float intensity, float time);

    // Fills m_vCam from this object when it is empty (what the editor does when the component
    // is checked; content loading calls it too).
    void OnValidate();

protected:
    void Update() override;
};

}  // namespace breakroom::game

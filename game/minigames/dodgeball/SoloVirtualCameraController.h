#pragma once
// SoloVirtualCameraController: makes one virtual camera the only live one (the camera rig's
// solo camera) and lets it go again, from events wired in the scene. The solo camera is
// cleared too when this component is disabled or destroyed, so a scene never stays stuck on it.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::camera {
class VirtualCamera;
}  // namespace breakroom::platform::camera

namespace breakroom::game {

class SoloVirtualCameraController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::camera::VirtualCamera> virtualCamera;

    // The rig shows only virtualCamera.
    void SetVirtualCameraAsSolo();
    // The rig has no solo camera.
    void SetVirtualCameraAsSoloOff();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ClearSolo();
};

}  // namespace breakroom::game

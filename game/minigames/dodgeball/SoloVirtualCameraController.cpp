#include "game/minigames/dodgeball/SoloVirtualCameraController.h"

#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::camera::CameraRig;

void SoloVirtualCameraController::SetVirtualCameraAsSolo() {
    auto* camera = virtualCamera.Get();
    if (!camera) {
        world().log.Error("SoloVirtualCameraController '{}' has no virtual camera to make solo",
                          gameObject().Path());
        return;
    }
    world().Service<CameraRig>().SetSoloCamera(camera);
}

void SoloVirtualCameraController::SetVirtualCameraAsSoloOff() {
    ClearSolo();
}

void SoloVirtualCameraController::ClearSolo() {
    // A world without a rig has no solo camera to clear; none is made just for this (it may be
    // going down).
    if (auto* rig = world().FindService<CameraRig>())
        rig->SetSoloCamera(nullptr);
}

void SoloVirtualCameraController::OnDisable() {
    ClearSolo();
}

void SoloVirtualCameraController::OnDestroy() {
    ClearSolo();
}

}  // namespace breakroom::game

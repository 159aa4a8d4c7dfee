/*
 * Drives a timed shake: ShakeCamera sets the noise gain and shaketimer together, and Update counts
 * the timer down and clears the gain.
 */
#include "game/minigames/dodgeball/CameraShakeEnforcer.h"

#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::camera::CameraNoise;

void CameraShakeEnforcer::OnValidate() {
    if (!m_vCam)
        m_vCam = GetComponent<platform::camera::VirtualCamera>();
}

void CameraShakeEnforcer::ShakeCamera() {
    ShakeCamera(f_intensity, f_time);
}

void CameraShakeEnforcer::ShakeCamera(float intensity, float time) {
    auto* camera = m_vCam.Get();
    CameraNoise* noise = camera ? camera->noise() : nullptr;
    if (!noise) {
        world().log.Error("CameraShakeEnforcer '{}' has no virtual camera with a noise stage",
                          gameObject().Path());
        return;
    }
    noise->amplitudeGain = intensity;
    shaketimer = time;
}

void CameraShakeEnforcer::Update() {
    if (shaketimer <= 0)
        return;
    // With 0.25 seconds left and frames of 0.125, the second Update reaches 0 and clears the gain;
    // later ones return at the first check.
    shaketimer -= world().time.deltaTime();
    if (shaketimer > 0)
        return;
    // The camera is resolved again because it may have gone since the shake began.
    auto* camera = m_vCam.Get();
    if (CameraNoise* noise = camera ? camera->noise() : nullptr)
        noise->amplitudeGain = 0;
}

}  // namespace breakroom::game

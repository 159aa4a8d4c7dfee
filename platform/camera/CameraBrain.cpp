/*
 * Turns the rig's virtual cameras into one pose for the real camera. Each update has the shared
 * rig work out the poses, compares its live camera with the one kept from the previous update to
 * start or advance a blend, and hands the resulting state to Show. The rig update has to come
 * first, because the poses read afterwards come from it.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"

namespace breakroom::platform::camera {

void CameraBrain::ManualUpdate() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        if (!_reportedNoCamera) {
            world().log.Error("CameraBrain on '{}' has no Camera on its object; it shows nothing",
                              gameObject().Path());
            _reportedNoCamera = true;
        }
        return;
    }
    // Rearms the error, so losing the Camera again later is reported once more.
    _reportedNoCamera = false;

    const engine::Time& time = world().time;
    float dt = ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
    CameraRig& rig = world().Service<CameraRig>();
    rig.UpdateCameras(dt, camera->aspect(), camera->orthographic);

    VirtualCamera* next = rig.FindLiveCamera();
    VirtualCamera* previous = _live.Get();
    if (next != previous) {
        // The first camera ever shown cuts in, as there is no earlier pose to blend from.
        if (next && _hasShown && !defaultBlend.IsCut()) {
            if (_blending || !previous) {
                // Out of a blend, or from a camera that is gone: start from what was shown.
                _from.Reset();
                _fromState = _shown;
            } else {
                _from = engine::Ref<VirtualCamera>(previous);
                _fromState = previous->state();
            }
            _blend = defaultBlend;
            _blending = true;
            _blendElapsed = 0;
        } else {
            _blending = false;
        }
        _live = engine::Ref<VirtualCamera>(next);
    } else if (_blending) {
        // Time is added only on updates after the change, so a blend's first update runs at t = 0;
        // 0.5 s into a 2 s blend, t is 0.25.
        _blendElapsed += dt;
    }

    if (!next)
        return;

    CameraState state = next->state();
    if (_blending) {
        if (VirtualCamera* from = _from.Get(); from && from->isActiveAndEnabled())
            _fromState = from->state();
        float t = _blendElapsed / _blend.time;
        if (t >= 1) {
            _blending = false;
            _from.Reset();
        } else {
            state = CameraState::Lerp(_fromState, state, _blend.Evaluate(t));
        }
    }
    Show(*camera, state);
}

void CameraBrain::Show(Camera& camera, const CameraState& state) {
    _shown = state;
    _hasShown = true;
    // The shake stays out of _shown, so a blend that starts from _shown does not carry a frozen
    // piece of it along.
    engine::Vec3 shake = world().Service<CameraRig>().ImpulseDisplacement(state.position);
    camera.transform().SetPositionAndRotation(state.position + shake, state.rotation);
    camera.fieldOfView = state.lens.fieldOfView;
    camera.orthographicSize = state.lens.orthographicSize;
    camera.nearClipPlane = state.lens.nearClipPlane;
    camera.farClipPlane = state.lens.farClipPlane;
}

}  // namespace breakroom::platform::camera

#pragma once
// CameraBrain: goes on the object of a real Camera and shows the camera rig through it. After
// every frame's updates (LateUpdate) it has the rig work out the virtual cameras' poses, picks
// the live one (CameraRig::FindLiveCamera), blends into it with defaultBlend when the live
// camera changes, adds the running camera impulses, and writes the result to the camera's
// transform and lens. With no enabled virtual camera it leaves the camera where it is.
//
// A blend interrupted by another change starts the new blend from wherever the camera was
// shown at that moment; a blend whose outgoing camera is disabled or destroyed goes on from
// that camera's last pose.

#include "platform/camera/BlendDefinition.h"
#include "platform/camera/CameraState.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

class Camera;
class VirtualCamera;

class CameraBrain : public engine::Component {
public:
    BlendDefinition defaultBlend;
    // Drive blends and noise with unscaled time, so the camera keeps moving in a pause.
    bool ignoreTimeScale = false;

    // The live virtual camera of the latest update, or nullptr.
    VirtualCamera* activeVirtualCamera() const { return _live.Get(); }
    bool isBlending() const { return _blending; }
    // Seconds into the running blend and its length (both 0 when not blending).
    float blendElapsed() const { return _blending ? _blendElapsed : 0; }
    float blendDuration() const { return _blending ? _blend.time : 0; }
    // What the brain showed in its latest update, before impulses.
    const CameraState& shownState() const { return _shown; }

    // Runs one update now; LateUpdate calls it each frame.
    void ManualUpdate();

protected:
    void LateUpdate() override { ManualUpdate(); }

private:
    void Show(Camera& camera, const CameraState& state);

    engine::Ref<VirtualCamera> _live;
    engine::Ref<VirtualCamera> _from;
    CameraState _fromState;  // the outgoing pose; kept up to date while _from lives
    BlendDefinition _blend;
    bool _blending = false;
    float _blendElapsed = 0;
    CameraState _shown;
    bool _hasShown = false;
    bool _reportedNoCamera = false;
};

}  // namespace breakroom::platform::camera

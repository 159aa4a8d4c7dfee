#pragma once
// BoneStimulationEffect: a procedural jiggle, the wobble of a soft object after a knock. While
// enabled it squashes and stretches its target along the target's own up axis, keeping its
// volume, with a swing of up to `amplitude` that starts from rest and dies away. Disabling it
// puts the target back at the scale it had when the effect was enabled. The motion depends
// only on the frame times, so the same frames give the same jiggle.

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::effects {

class BoneStimulationEffect : public engine::Component {
public:
    // The object that jiggles; empty for this component's own object.
    engine::Ref<engine::SceneObject> target;
    // Largest stretch, as a fraction of the rest scale (0.15 is up to 15 % taller).
    float amplitude = 0.15f;
    // Wobbles per second.
    float frequency = 6;
    // How fast the swing dies away, per second: after t seconds it is exp(-damping t) of the
    // start.
    float damping = 4;
    // Use unscaled time, to jiggle through a pause.
    bool ignoreTimeScale = false;

    // Starts the jiggle again at full amplitude (enabling the effect does this too).
    void Stimulate() { _time = 0; }
    // The target's stretch factor along its up axis now (1 at rest).
    float stretch() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Transform* Target() const;
    void ApplyScale();

    engine::Ref<engine::SceneObject> _jiggling;  // the target whose rest scale is kept
    engine::Vec3 _restScale = engine::Vec3::One();
    float _time = 0;
};

}  // namespace breakroom::platform::effects

#pragma once
// Throwable: the dodgeball. It is launched by a velocity change, and on every contact that
// begins while it moves faster than `minimumCollisionMagnitude` it jiggles and buzzes; when
// that contact is with a competitor's body part (on `ragdollLayer`) whose root is not on the
// ignore list (its own thrower), that competitor takes one hit. A ball keeps hurting on each
// fast contact, also after bouncing.
//
// Contacts cost no allocation: the jiggle's timer is one routine started when the ball is
// enabled, which each fast contact restarts by moving its end time.

#include <cstdint>
#include <vector>

#include "game/scripting/FloatReference.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/physics3d/ContactListener3D.h"
#include "platform/physics3d/Layers.h"

namespace breakroom::platform::physics3d {
class Rigidbody;
}
namespace breakroom::platform::effects {
class BoneStimulationEffect;
}
namespace breakroom::platform::camera {
class CameraImpulseSource;
}

namespace breakroom::game {

class Throwable : public platform::engine::Component,
                  public platform::physics3d::IContactListener3D {
public:
    // The ball's physics body.
    platform::engine::Ref<platform::physics3d::Rigidbody> Body;
    // Jiggle switched on for `stimulatorActiveTime` seconds (scaled) after each fast contact.
    platform::engine::Ref<platform::effects::BoneStimulationEffect> stimulator;
    float stimulatorActiveTime = 0.5f;
    // The layer of the competitors' body parts (the ragdoll muscles).
    int ragdollLayer = platform::physics3d::layers::kRagdoll;
    // Metres per second the ball must exceed at a contact for it to count.
    FloatReference minimumCollisionMagnitude = 1.0f;

    // Adds `scaledDirection` (metres per second) to the body's velocity at once, mass ignored.
    void Throw(platform::engine::Vec3 scaledDirection);
    // Scene-object ids the ball never hurts; an id already listed is not added again.
    void AddToIgnoreList(std::uint64_t id);
    bool IsIgnored(std::uint64_t id) const;
    const std::vector<std::uint64_t>& IgnoreList() const { return _ignoreCollisionIds; }

    // Whether the jiggle's timer runs now.
    bool IsEffectTimerRunning() const { return _routineActive; }

    void OnCollisionEnter(const platform::physics3d::Collision& collision) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void PlayImpactEffect();
    platform::engine::Routine EffectTimer();

    platform::engine::Ref<platform::camera::CameraImpulseSource> _impulseForce;
    std::vector<std::uint64_t> _ignoreCollisionIds;
    bool _routineActive = false;
    // A contact asked for the jiggle's wait to start again this frame.
    bool _restartEffect = false;
    // Scaled seconds the running jiggle has lasted, counted by the timer routine.
    double _effectElapsed = 0;
    platform::engine::RoutineHandle _activeRoutine;
};

}  // namespace breakroom::game

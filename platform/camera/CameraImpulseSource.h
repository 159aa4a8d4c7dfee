#pragma once
// CameraImpulseSource: makes the camera shake once, as from a blow, when game code asks
// (a ball striking something). The shake is a short oscillation along the impulse's velocity
// that dies away over `duration`; cameras farther than `dissipationDistance` from where it
// was made do not feel it, nearer ones feel it more the nearer they are. The brain adds every
// running impulse to the real camera's position.

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

// The shape of one impulse's shake.
struct ImpulseDefinition {
    // Multiplies the velocity: metres of camera displacement per unit of velocity at the start.
    float amplitudeGain = 1;
    // Oscillations per second.
    float frequency = 12;
    // Seconds until the shake has died away.
    float duration = 0.2f;
    // Metres from the impulse beyond which cameras feel nothing.
    float dissipationDistance = 100;
};

class CameraImpulseSource : public engine::Component {
public:
    ImpulseDefinition impulseDefinition;
    // Direction and strength of the shake when GenerateImpulse is given none.
    engine::Vec3 defaultVelocity{0, -1, 0};

    // Starts a shake at this object's position with defaultVelocity (times force).
    void GenerateImpulse();
    void GenerateImpulse(float force);
    void GenerateImpulseWithVelocity(engine::Vec3 velocity);
    void GenerateImpulseAt(engine::Vec3 position, engine::Vec3 velocity);
};

}  // namespace breakroom::platform::camera

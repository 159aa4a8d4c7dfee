/*
 * Hands shakes to the world's rig; the other calls all end in GenerateImpulseAt.
 */
#include "platform/camera/CameraImpulseSource.h"

#include "platform/camera/CameraRig.h"

namespace breakroom::platform::camera {

void CameraImpulseSource::GenerateImpulse() {
    GenerateImpulseAt(transform().position(), defaultVelocity);
}

void CameraImpulseSource::GenerateImpulse(float force) {
    // A force of 0.5 turns the default (0, -1, 0) into (0, -0.5, 0).
    GenerateImpulseAt(transform().position(), defaultVelocity * force);
}

void CameraImpulseSource::GenerateImpulseWithVelocity(engine::Vec3 velocity) {
    GenerateImpulseAt(transform().position(), velocity);
}

void CameraImpulseSource::GenerateImpulseAt(engine::Vec3 position, engine::Vec3 velocity) {
    // The rig keeps its own copy of the definition, so later edits affect only new shakes.
    world().Service<CameraRig>().AddImpulse(position, velocity, impulseDefinition);
}

}  // namespace breakroom::platform::camera

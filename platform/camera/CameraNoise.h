#pragma once
// The noise stage of a virtual camera: a steady procedural shake added to the camera's pose,
// scaled by an amplitude gain that game code raises for a shake and sets to 0 to stop it.
// It goes on the virtual camera's own object. The shake is a sum of sines whose phases come
// from `seed`, so the same seed and the same frame times give the same shake.

#include <array>
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

class CameraNoise : public engine::Component {
public:
    // Multiplies every amplitude: 1 is the profile as set, 0 no shake at all.
    float amplitudeGain = 1;
    // Multiplies the speed of the shake: 1 is the profile's frequency.
    float frequencyGain = 1;
    // The profile: the largest offsets along the camera's own axes (metres) and about them
    // (degrees), and the main frequency (cycles per second).
    engine::Vec3 positionAmplitude{0, 0, 0};
    engine::Vec3 rotationAmplitude{1, 1, 0.5f};
    float frequency = 10;
    std::uint32_t seed = 0;

    // Moves the shake on by seconds of game time (the rig calls this once a frame).
    void Advance(float deltaTime);
    // The offsets now: along the camera's axes (metres) and Euler angles about them (degrees).
    engine::Vec3 positionOffset() const;
    engine::Vec3 rotationOffset() const;
    // Seconds of shake time so far (advanced by deltaTime x frequencyGain).
    float noiseTime() const { return _time; }

private:
    float Channel(int channel, float amplitude) const;
    void PreparePhases() const;

    float _time = 0;
    mutable std::array<float, 12> _phases{};
    mutable std::uint32_t _phasesSeed = 0;
    mutable bool _phasesReady = false;
};

}  // namespace breakroom::platform::camera

#include "platform/camera/CameraNoise.h"

#include <cmath>

#include "platform/engine/Random.h"

namespace breakroom::platform::camera {

namespace {
// A second, faster and weaker sine per channel keeps the shake from looking like a pendulum.
constexpr float kSecondFrequency = 2.31f;
constexpr float kFirstWeight = 0.6f;
constexpr float kSecondWeight = 0.4f;
}  // namespace

void CameraNoise::PreparePhases() const {
    if (_phasesReady && _phasesSeed == seed)
        return;
    // A private generator: the shake must not take numbers from the world's, or adding a
    // camera to a scene would change the game's own draws.
    engine::Random random(seed);
    for (float& p : _phases)
        p = random.Range(0.0f, 2 * engine::kPi);
    _phasesSeed = seed;
    _phasesReady = true;
}

void CameraNoise::Advance(float deltaTime) {
    _time += deltaTime * frequencyGain;
    // Wrapping after many periods keeps the sine's argument precise in long sessions.
    if (frequency > 0) {
        float period = 1.0f / frequency;
        float whole = 1000 * period;
        if (_time > whole)
            _time = std::fmod(_time, whole);
    }
}

float CameraNoise::Channel(int channel, float amplitude) const {
    if (amplitude == 0 || amplitudeGain == 0)
        return 0;
    PreparePhases();
    float w = 2 * engine::kPi * frequency * _time;
    auto i = static_cast<std::size_t>(channel) * 2;
    float s = kFirstWeight * std::sin(w + _phases[i]) +
              kSecondWeight * std::sin(w * kSecondFrequency + _phases[i + 1]);
    return amplitude * amplitudeGain * s;
}

engine::Vec3 CameraNoise::positionOffset() const {
    return {Channel(0, positionAmplitude.x), Channel(1, positionAmplitude.y),
            Channel(2, positionAmplitude.z)};
}

engine::Vec3 CameraNoise::rotationOffset() const {
    return {Channel(3, rotationAmplitude.x), Channel(4, rotationAmplitude.y),
            Channel(5, rotationAmplitude.z)};
}

}  // namespace breakroom::platform::camera
